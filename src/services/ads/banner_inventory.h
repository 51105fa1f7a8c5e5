// The inventory of a banner unit: one view, which is loaded when it is first asked for.
#pragma once

#include "services/ads/ad_inventory.h"

namespace tilehaven::services {

class BannerAdInventoryManager final : public IAdInventoryManager {
 public:
  // Nothing for an invalid unit.
  static Shared<BannerAdInventoryManager> Create(const Shared<AdUnit>& adUnit);
  explicit BannerAdInventoryManager(Shared<AdUnit> adUnit) : IAdInventoryManager(std::move(adUnit)) {}

  int AvailableCount() const override { return bannerAd ? 0 : adUnit->Inventory(); }
  void Load() override;
  void Dispose() override;

  void ShowBanner();
  void HideBanner();
  // Destroys the view and forgets who waited for it.
  void Unconsume();

 private:
  void Serve(ConsumptionHandleDelegate handle) override;
  void OnAdLoaded();
  void OnAdFailedToLoad(const std::string& message);
  void DestroyBanner();

  Shared<platform::BannerView> bannerAd;
  // Owns the view's handlers, so that a late answer for one view never touches the next.
  std::optional<Lifetime> listening;
  ConsumptionHandleDelegate consumerHandle;
};

}  // namespace tilehaven::services
