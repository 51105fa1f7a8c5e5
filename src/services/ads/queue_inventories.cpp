/*
 * Stocks full-screen ads of one unit and gives each to one requester. UpdateAdInventory starts
 * loads until those under way, the ads in stock and those handed out reach the unit's Inventory.
 * OnLoadAnswer leads a loaded ad into stock or straight to the oldest waiting requester, while
 * Serve takes the oldest ad or joins the queue. The subclasses differ in whether an ad that was
 * handed out keeps counting until it is closed.
 */
#include "services/ads/queue_inventories.h"

#include "base/log.h"
#include "platform/main_thread.h"
#include "services/ads/admob_manager.h"

namespace tilehaven::services {
namespace {

using platform::OnMainThread;

template <class T>
T TakeOldest(std::deque<T>& queue) {
  T oldest = std::move(queue.front());
  queue.pop_front();
  return oldest;
}

}  // namespace

QueueInventory::QueueInventory(Shared<AdUnit> adUnit, platform::AdFormat format)
    : IAdInventoryManager(std::move(adUnit)), format(format) {
  // Posted because a virtual call made during construction would reach QueueInventory's own
  // HandedOutCount, not the subclass's.
  platform::Post(Callback<>(this, &QueueInventory::Init));
}

void QueueInventory::Load() {
  // Counted before the request, as the loop in UpdateAdInventory ends on this sum: with Inventory
  // 3, one ad in stock and one handed out, one load starts.
  ++loadingCount;
  Use<platform::AdNetwork>().Load(format, adUnit->UnitId(),
                                  OnMainThread<platform::AdLoadAnswer>(this, &QueueInventory::OnLoadAnswer));
}

void QueueInventory::Dispose() {
  disposed = true;
  // Answers that arrive after this leave the count alone, so it cannot fall below zero.
  loadingCount = 0;
  availableAds.clear();
  while (!consumerQueue.empty()) platform::Post(TakeOldest(consumerQueue), nullptr);
}

void QueueInventory::UpdateAdInventory() {
  if (disposed || !AdmobManager::IsMobileAdsInitialized()) return;
  while (loadingCount + std::ssize(availableAds) + HandedOutCount() < adUnit->Inventory()) Load();
}

void QueueInventory::CloseAd(const Ad& ad) {
  Discard(ad);
  UpdateAdInventory();
}

void QueueInventory::Serve(ConsumptionHandleDelegate handle) {
  // No load would ever answer it.
  if (adUnit->Inventory() <= 0) return platform::Post(handle, nullptr);
  UpdateAdInventory();
  // The count is net of waiting requesters, so a newcomer cannot overtake them: one ad and one
  // waiter give 0.
  if (AvailableCount() < 1) return consumerQueue.push_back(std::move(handle));
  const Ad ad = TakeOldest(availableAds);
  NoteHandedOut(ad);
  platform::Post(Callback<>(this, [this, handle, ad] { Deliver(handle, ad); }));
}

void QueueInventory::OnLoadAnswer(const platform::AdLoadAnswer& answer) {
  if (!disposed) --loadingCount;
  if (answer.ad && !answer.error) return OnLoaded(answer.ad);
  // An answer with both an ad and an error counts as a failure, so its ad is given up.
  if (answer.ad) Discard(answer.ad);
  NoteFailedLoad(answer.error.value_or(""));
  if (!consumerQueue.empty()) TakeOldest(consumerQueue)(nullptr);
}

void QueueInventory::OnLoaded(const Ad& ad) {
  consecutiveFailed = 0;
  if (disposed) return Discard(ad);
  Watch(ad);
  if (consumerQueue.empty()) {
    availableAds.push_back(ad);
    return LogInventoryCount();
  }
  log::Info("AdmobInventory: Ads {0} loaded. Using loaded ad to clear backlogged client request.", adUnit->Name());
  // Noted before delivery, since Deliver may call CloseAd at once, and an ad noted after that
  // would keep its place in the count.
  NoteHandedOut(ad);
  Deliver(TakeOldest(consumerQueue), ad);
}

void QueueInventory::Watch(const Ad& ad) {
  // Weak, since the ad holds its handlers.
  const Callback<> close(this, [this, weak = std::weak_ptr(ad.Pointer())] { CloseAd(weak.lock()); });
  const auto onOpened = [this] { log::Info("AdmobInventory: Showing {0} ad!", adUnit->Name()); };
  const auto onFailed = [this, close](const std::string& message) {
    log::Warning("AdmobInventory: Failed to load {0} ad due to {1}.", adUnit->Name(), message);
    // A frame later, so that the requester hears of the failure first.
    if (ClosesAfterFailedShow()) platform::Post(close);
  };
  ad->AddHandlers({.opened = OnMainThread<>(this, onOpened),
                   .closed = OnMainThread<>(this, close),
                   .failedToShow = OnMainThread<std::string>(this, onFailed)});
}

void QueueInventory::Deliver(const ConsumptionHandleDelegate& handle, const Ad& ad) {
  // Nobody would ever close the ad of a requester that is gone.
  handle ? handle(ad) : CloseAd(ad);
}

Shared<RewardedAdInventoryManager> RewardedAdInventoryManager::Create(const Shared<AdUnit>& adUnit) {
  return MayCreate(adUnit) ? MakeShared<RewardedAdInventoryManager>(adUnit) : nullptr;
}

// Inherits the empty hooks, so a rewarded ad leaves the count when it is handed out, and its
// replacement may load while it is still open.
RewardedAdInventoryManager::RewardedAdInventoryManager(Shared<AdUnit> adUnit)
    : QueueInventory(std::move(adUnit), platform::AdFormat::Rewarded) {}

Shared<InterstitialAdInventoryManager> InterstitialAdInventoryManager::Create(const Shared<AdUnit>& adUnit) {
  return MayCreate(adUnit) ? MakeShared<InterstitialAdInventoryManager>(adUnit) : nullptr;
}

InterstitialAdInventoryManager::InterstitialAdInventoryManager(Shared<AdUnit> adUnit)
    : QueueInventory(std::move(adUnit), platform::AdFormat::Interstitial) {}

void InterstitialAdInventoryManager::Dispose() {
  // Must come before the base version, which clears the queue that still holds these ads.
  for (const Ad& ad : availableAds) ad->Destroy();
  for (const Ad& ad : std::exchange(consumingAds, {})) ad->Destroy();
  QueueInventory::Dispose();
}

void InterstitialAdInventoryManager::Discard(const Ad& ad) {
  std::erase(consumingAds, ad);
  if (ad) ad->Destroy();
}

}  // namespace tilehaven::services
