/*
 * Holds what the kinds of inventory share: the gate in front of `Serve`, the check before
 * creation, and the count of failed loads.
 */
#include "services/ads/ad_inventory.h"

#include "base/log.h"
#include "base/text.h"
#include "platform/main_thread.h"

namespace tilehaven::services {

void IAdInventoryManager::Consume(ConsumptionHandleDelegate handle, Callback<std::string> errorHandle) {
  if (!disposed) return Serve(std::move(handle));
  // Posted rather than called, so the caller's code finishes first. A rewarded unit gives "No
  // rewarded ads available yet."
  platform::Post(errorHandle,
                 Format("No {0} ads available yet. Please try again later.", ToLower(EnumName(adUnit->Type()))));
}

bool IAdInventoryManager::MayCreate(const Shared<AdUnit>& unit) {
  if (!unit || !unit->IsValid()) {
    log::Warning("Invalid AdUnit.");
    return false;
  }
  log::Info("AdmobInventory: Inventory {0} created", unit->Name());
  return true;
}

void IAdInventoryManager::LogInventoryCount() const {
  log::Info("AdmobInventory: Ads {0} loaded. Inventory count {1}.", adUnit->Name(), AvailableCount());
}

// Only counts up; a banner inventory returns the count to 0 after a successful load or on
// disposal.
void IAdInventoryManager::NoteFailedLoad(const std::string& message) {
  ++consecutiveFailed;
  log::Warning("AdmobInventory: Failed to load ads {0} due to {1}. Consecutive failed load: {2}", adUnit->Name(),
               message, consecutiveFailed);
}

}  // namespace tilehaven::services
