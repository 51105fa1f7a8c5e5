// One place for ads in the game, as the content describes it.
#pragma once

#include <string>

#include "engine/content/asset.h"
#include "platform/vendors/ad_network.h"

namespace tilehaven::services {

enum class AdType { Interstitial, Rewarded, Banner };
ENUM_NAMES(AdType, Interstitial, Rewarded, Banner);

class AdUnit {
  DECLARE_STRUCT(AdUnit);

  AdUnit() = default;
  // The test ids are the sample ones of the type.
  AdUnit(std::string name, AdType type, std::string androidUnitId, std::string iosUnitId, int inventory);

  const std::string& Name() const { return name; }
  AdType Type() const { return type; }
  // How many ads are kept ready. Any number above 0 allows a banner.
  int Inventory() const { return inventory; }
  platform::BannerSize AdSizeType() const { return bannerAdSizeType; }
  platform::BannerPosition AdPosition() const { return bannerAdPosition; }
  // In a debug build, the test id.
  const std::string& UnitId() const;
  bool IsValid() const { return !name.empty() && !UnitId().empty(); }

 private:
  std::string name;
  AdType type = AdType::Interstitial;
  int inventory = 0;
  std::string androidUnitId, iosUnitId;
  std::string androidTestUnitId, iosTestUnitId;
  platform::BannerSize bannerAdSizeType = platform::BannerSize::Standard;
  platform::BannerPosition bannerAdPosition = platform::BannerPosition::Top;
};

class AdUnitSetting final : public engine::Asset {
  DECLARE_CLASS(AdUnitSetting, engine::Asset);

  Shared<AdUnit> adUnit;
  // Logs the outcome of its registration.
  bool verbose = false;
};

}  // namespace tilehaven::services
