// The ad service, found as `Use<platform::AdNetwork>()`. Call it on the main thread; it answers on any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/enum_names.h"
#include "base/shared.h"

namespace tilehaven::platform {

enum class AdFormat { Interstitial, Rewarded };
// `Adaptive` is anchored, for landscape, and as wide as the standard banner.
enum class BannerSize { Standard, Smart, Adaptive };
ENUM_NAMES(BannerSize, Standard, Smart, Adaptive);
enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
ENUM_NAMES(BannerPosition, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center);

struct AdReward {
  std::string type;
  double amount = 0;
};

class Ad {
 public:
  virtual ~Ad() = default;

  virtual std::string_view TypeName() const = 0;
  virtual void Destroy() = 0;
};

class FullScreenAd : public Ad {
 public:
  struct Handlers {
    Callback<> opened;
    Callback<> closed;
    Callback<std::string> failedToShow;
  };

  std::string_view TypeName() const final { return Format() == AdFormat::Rewarded ? "RewardedAd" : "InterstitialAd"; }
  virtual AdFormat Format() const = 0;
  // Of the adapter that loaded it.
  virtual std::string AdSourceName() const = 0;
  virtual bool CanShow() const = 0;
  // They are called in the order in which they were added.
  virtual void AddHandlers(Handlers handlers) = 0;
  // Only a rewarded ad ever grants a reward.
  virtual void Show(Callback<AdReward> onReward) = 0;
};

class BannerView : public Ad {
 public:
  struct Handlers {
    Callback<> loaded;
    Callback<std::string> failedToLoad;
    Callback<> fullScreenClosed;
  };

  std::string_view TypeName() const final { return "BannerView"; }
  virtual void Load(Handlers handlers) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

struct AdAdapter {
  std::string name;
  bool ready = false;
};

// A failed load may come with an ad all the same.
struct AdLoadAnswer {
  Shared<FullScreenAd> ad;
  std::optional<std::string> error;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // A service that cannot start never answers.
  virtual void Initialize(Callback<std::vector<AdAdapter>> onStarted) = 0;
  virtual void Load(AdFormat format, const std::string& unitId, Callback<AdLoadAnswer> onAnswer) = 0;
  virtual Shared<BannerView> CreateBanner(const std::string& unitId, BannerSize size, BannerPosition position) = 0;
};

}  // namespace tilehaven::platform
