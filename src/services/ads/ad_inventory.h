// The ads of one unit, loaded ahead of need. An inventory lives on the main thread alone: what the ad service reports
// is carried there first.
#pragma once

#include "services/ads/ad_unit.h"

namespace tilehaven::services {

// It receives nothing when no ad could be had.
using ConsumptionHandleDelegate = Callback<Shared<platform::Ad>>;

class IAdInventoryManager : public Tracked {
 public:
  virtual ~IAdInventoryManager() = default;

  const Shared<AdUnit>& GetAdUnit() const { return adUnit; }
  virtual int AvailableCount() const = 0;
  bool Disposed() const { return disposed; }
  virtual void Load() = 0;
  // One of the two is called in a later frame; the second only by a disposed inventory.
  void Consume(ConsumptionHandleDelegate handle, Callback<std::string> errorHandle = {});
  virtual void Dispose() = 0;

 protected:
  explicit IAdInventoryManager(Shared<AdUnit> adUnit) : adUnit(std::move(adUnit)) {}

  // Logs the creation, or else that the unit is invalid.
  static bool MayCreate(const Shared<AdUnit>& unit);
  void LogInventoryCount() const;
  void NoteFailedLoad(const std::string& message);

  const Shared<AdUnit> adUnit;
  bool disposed = false;
  int consecutiveFailed = 0;

 private:
  virtual void Serve(ConsumptionHandleDelegate handle) = 0;
};

}  // namespace tilehaven::services
