// The inventories of full-screen ads: a queue of loaded ads and a queue of waiting requesters. They refill after their
// creation, before each hand-out and after each close; a failed load is not retried.
#pragma once

#include <deque>
#include <vector>

#include "services/ads/ad_inventory.h"

namespace tilehaven::services {

class QueueInventory : public IAdInventoryManager {
 public:
  // Negative while requesters wait.
  int AvailableCount() const final { return static_cast<int>(std::ssize(availableAds) - std::ssize(consumerQueue)); }
  int LoadingCount() const { return loadingCount; }
  void Load() final;
  void Dispose() override;

  void Init() { UpdateAdInventory(); }
  // Starts a load for each ad that is missing.
  void UpdateAdInventory();
  // The ad is done with, which makes room for the next.
  void CloseAd(const Shared<platform::FullScreenAd>& ad);

 protected:
  using Ad = Shared<platform::FullScreenAd>;

  QueueInventory(Shared<AdUnit> adUnit, platform::AdFormat format);

  std::deque<Ad> availableAds;

 private:
  virtual int HandedOutCount() const { return 0; }
  virtual void NoteHandedOut(const Ad&) {}
  virtual void Discard(const Ad&) {}
  virtual bool ClosesAfterFailedShow() const { return false; }

  void Serve(ConsumptionHandleDelegate handle) final;
  void OnLoadAnswer(const platform::AdLoadAnswer& answer);
  void OnLoaded(const Ad& ad);
  void Watch(const Ad& ad);
  void Deliver(const ConsumptionHandleDelegate& handle, const Ad& ad);

  platform::AdFormat format;
  std::deque<ConsumptionHandleDelegate> consumerQueue;
  int loadingCount = 0;
};

class RewardedAdInventoryManager final : public QueueInventory {
 public:
  // Nothing for an invalid unit.
  static Shared<RewardedAdInventoryManager> Create(const Shared<AdUnit>& adUnit);
  explicit RewardedAdInventoryManager(Shared<AdUnit> adUnit);
};

// An ad that was handed out counts against the inventory until it is closed, and is destroyed then.
class InterstitialAdInventoryManager final : public QueueInventory {
 public:
  // Nothing for an invalid unit.
  static Shared<InterstitialAdInventoryManager> Create(const Shared<AdUnit>& adUnit);
  explicit InterstitialAdInventoryManager(Shared<AdUnit> adUnit);

  void Dispose() override;

 private:
  int HandedOutCount() const override { return static_cast<int>(consumingAds.size()); }
  void NoteHandedOut(const Ad& ad) override { consumingAds.push_back(ad); }
  void Discard(const Ad& ad) override;
  bool ClosesAfterFailedShow() const override { return true; }

  std::vector<Ad> consumingAds;
};

}  // namespace tilehaven::services
