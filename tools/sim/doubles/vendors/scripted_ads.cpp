/*
 * Lets a test play the ad vendor: requests are stored with their callbacks, and Start, Fill, Fail
 * and the ad's own events answer them later through FromWorker. The automatic settings give those
 * answers within the request itself.
 */
#include "sim/doubles/vendors/scripted_ads.h"

#include "sim/doubles/vendors/from_worker.h"

namespace tilehaven::sim {

void ScriptedAd::Open() const {
  for (const Handlers& listener : handlers) FromWorker(listener.opened);
}

void ScriptedAd::Reward(const platform::AdReward& reward) const { FromWorker(onReward, reward); }

void ScriptedAd::Close() const {
  for (const Handlers& listener : handlers) FromWorker(listener.closed);
}

void ScriptedAd::FailToShow(const std::string& message) const {
  for (const Handlers& listener : handlers) FromWorker(listener.failedToShow, message);
}

// The callback is stored first, because a playthrough opens, rewards and closes before this call
// returns.
void ScriptedAd::Show(Callback<platform::AdReward> rewardCallback) {
  shown = true;
  onReward = std::move(rewardCallback);
  if (!playsThrough) return;
  Open();
  Reward();
  Close();
}

void ScriptedBanner::Fill() const { FromWorker(handlers.loaded); }

void ScriptedBanner::Fail(const std::string& message) const { FromWorker(handlers.failedToLoad, message); }

void ScriptedAds::Start() const { FromWorker(onStarted, adapters); }

// Answers the oldest waiting load. The ad is listed and configured before the callback runs, so a
// listener that shows it at once gets the right behaviour.
Shared<ScriptedAd> ScriptedAds::Fill() {
  const PendingLoad load = TakeOldest();
  const Shared<ScriptedAd> ad = ads.emplace_back(MakeShared<ScriptedAd>(load.format));
  ad->playsThrough = automatic;
  FromWorker(load.onAnswer, {ad, std::nullopt});
  return ad;
}

// The reverse of a fill: no ad, but a message.
void ScriptedAds::Fail(const std::string& message) { FromWorker(TakeOldest().onAnswer, {nullptr, message}); }

void ScriptedAds::Initialize(Callback<std::vector<platform::AdAdapter>> startCallback) {
  ++startRequests;
  onStarted = std::move(startCallback);
  if (startsAtOnce) Start();
}

void ScriptedAds::Load(platform::AdFormat format, const std::string& unitId,
                       Callback<platform::AdLoadAnswer> onAnswer) {
  // Queued even in automatic mode, so both modes answer through Fill.
  pending.push_back({format, unitId, std::move(onAnswer)});
  while (automatic && !pending.empty()) Fill();
}

Shared<platform::BannerView> ScriptedAds::CreateBanner(const std::string& unitId, platform::BannerSize size,
                                                       platform::BannerPosition position) {
  const Shared<ScriptedBanner> banner = banners.emplace_back(MakeShared<ScriptedBanner>());
  banner->unitId = unitId;
  banner->size = size;
  banner->position = position;
  return banner;
}

ScriptedAds::PendingLoad ScriptedAds::TakeOldest() {
  // With nothing waiting, at throws, whereas pop_front alone would be undefined. The load leaves
  // the queue before it is answered, so a callback that loads again cannot meet it twice.
  PendingLoad load = pending.at(0);
  pending.pop_front();
  return load;
}

}  // namespace tilehaven::sim
