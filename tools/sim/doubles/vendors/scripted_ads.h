// An ad service whose loads wait for `Fill` or `Fail`, and whose ads do as the test says. Every answer comes from
// another thread.
#pragma once

#include <deque>

#include "platform/vendors/ad_network.h"

namespace tilehaven::sim {

class ScriptedAd final : public platform::FullScreenAd {
 public:
  explicit ScriptedAd(platform::AdFormat format) : format(format) {}

  void Open() const;
  void Reward(const platform::AdReward& reward = {"Reward", 1}) const;
  void Close() const;
  void FailToShow(const std::string& message) const;

  bool canShow = true;
  // Opens, rewards and closes as soon as it is shown.
  bool playsThrough = false;
  bool shown = false;
  bool destroyed = false;

  platform::AdFormat Format() const override { return format; }
  std::string AdSourceName() const override { return "Scripted Ads"; }
  bool CanShow() const override { return canShow && !shown && !destroyed; }
  void AddHandlers(Handlers added) override { handlers.push_back(std::move(added)); }
  void Show(Callback<platform::AdReward> rewardCallback) override;
  void Destroy() override { destroyed = true; }

 private:
  platform::AdFormat format;
  std::vector<Handlers> handlers;
  Callback<platform::AdReward> onReward;
};

class ScriptedBanner final : public platform::BannerView {
 public:
  void Fill() const;
  void Fail(const std::string& message) const;

  std::string unitId;
  platform::BannerSize size{};
  platform::BannerPosition position{};
  bool visible = false;
  bool destroyed = false;

  void Load(Handlers loadHandlers) override { handlers = std::move(loadHandlers); }
  void Show() override { visible = true; }
  void Hide() override { visible = false; }
  void Destroy() override { destroyed = true; }

 private:
  Handlers handlers;
};

class ScriptedAds final : public platform::AdNetwork {
 public:
  struct PendingLoad {
    platform::AdFormat format;
    std::string unitId;
    Callback<platform::AdLoadAnswer> onAnswer;
  };

  // Reports the start, where `startsAtOnce` is off.
  void Start() const;
  // These two answer the oldest pending load, and throw when there is none.
  Shared<ScriptedAd> Fill();
  void Fail(const std::string& message);

  bool startsAtOnce = true;
  // Every load is filled at once, with an ad that plays through.
  bool automatic = false;
  std::vector<platform::AdAdapter> adapters;

  int startRequests = 0;
  std::deque<PendingLoad> pending;
  std::vector<Shared<ScriptedAd>> ads;
  std::vector<Shared<ScriptedBanner>> banners;

  void Initialize(Callback<std::vector<platform::AdAdapter>> startCallback) override;
  void Load(platform::AdFormat format, const std::string& unitId, Callback<platform::AdLoadAnswer> onAnswer) override;
  Shared<platform::BannerView> CreateBanner(const std::string& unitId, platform::BannerSize size,
                                            platform::BannerPosition position) override;

 private:
  PendingLoad TakeOldest();

  Callback<std::vector<platform::AdAdapter>> onStarted;
};

}  // namespace tilehaven::sim
