/*
 * Keeps at most one banner view and the one requester that waits for it. `Serve` starts a load
 * when there is no view, and the load's outcome answers the requester; later requests receive the
 * existing view.
 */
#include "services/ads/banner_inventory.h"

#include "base/log.h"
#include "platform/main_thread.h"

namespace tilehaven::services {

Shared<BannerAdInventoryManager> BannerAdInventoryManager::Create(const Shared<AdUnit>& adUnit) {
  return MayCreate(adUnit) ? MakeShared<BannerAdInventoryManager>(adUnit) : nullptr;
}

void BannerAdInventoryManager::Load() {
  DestroyBanner();
  bannerAd = Use<platform::AdNetwork>().CreateBanner(adUnit->UnitId(), adUnit->AdSizeType(), adUnit->AdPosition());
  // Has to follow `DestroyBanner`, which ends the previous lifetime along with the old view's
  // handlers.
  const Lifetime* owner = &listening.emplace();
  const auto onFailed = [this](const std::string& message) { OnAdFailedToLoad(message); };
  const auto onClosed = [] { log::Info("AdmobInventory: OnAdClosed Event received"); };
  bannerAd->Load({.loaded = platform::OnMainThread<>(owner, [this] { OnAdLoaded(); }),
                  .failedToLoad = platform::OnMainThread<std::string>(owner, onFailed),
                  .fullScreenClosed = platform::OnMainThread<>(owner, onClosed)});
}

void BannerAdInventoryManager::Dispose() {
  Unconsume();
  consecutiveFailed = 0;
  disposed = true;
}

void BannerAdInventoryManager::ShowBanner() {
  if (bannerAd) bannerAd->Show();
}

void BannerAdInventoryManager::HideBanner() {
  if (bannerAd) bannerAd->Hide();
}

void BannerAdInventoryManager::Unconsume() {
  DestroyBanner();
  consumerHandle = nullptr;
}

void BannerAdInventoryManager::Serve(ConsumptionHandleDelegate handle) {
  // A positive count means that no view exists and the unit allows one. With an inventory of 0 the
  // request falls through and is answered with null.
  if (AvailableCount() > 0) {
    log::Info("Consuming new Banner Ad!!!");
    consumerHandle = std::move(handle);
    return Load();
  }
  log::Info("Consuming preivous Banner Ad!!!");
  platform::Post(handle, bannerAd);
}

void BannerAdInventoryManager::OnAdLoaded() {
  log::Info("AdmobInventory: OnAdLoaded Event received");
  consecutiveFailed = 0;
  LogInventoryCount();
  // The handle is emptied before it is called, so a request made inside the callback is kept and
  // no requester is answered twice.
  std::exchange(consumerHandle, {})(bannerAd);
}

void BannerAdInventoryManager::OnAdFailedToLoad(const std::string& message) {
  log::Info("OnAdFailedToLoad Event received");
  // With the view gone, `AvailableCount` is positive again and the next request starts a new load.
  DestroyBanner();
  NoteFailedLoad(message);
  std::exchange(consumerHandle, {})(nullptr);
}

void BannerAdInventoryManager::DestroyBanner() {
  // Listening ends first, so events caused by destroying the view no longer reach this inventory.
  listening.reset();
  if (bannerAd) std::exchange(bannerAd, {})->Destroy();
}

}  // namespace tilehaven::services
