// Starts the ad service once, and keeps an inventory for each registered ad unit. Main thread only.
#pragma once

#include <string_view>

#include "services/ads/ad_inventory.h"

namespace tilehaven::services {

class AdmobManager {
 public:
  static bool IsMobileAdsInitialized();
  static void Initialize();

  // Starts the service and registers each `AdUnitSetting` of the label. `onCompleted` also follows a failed load.
  static void RegisterAllAdUnits(std::string_view label, Callback<> onCompleted = {});
  static void RegisterAdUnits(std::string_view label, Callback<> onCompleted = {});
  // It replaces a unit of the same name. An inventory that leaves the registry in this or the next two ways is not
  // disposed, and still answers those who wait for it.
  static bool RegisterAdUnit(const Shared<AdUnit>& adUnit);
  static bool UnregisterAdUnit(std::string_view name);
  static bool UnregisterAdUnit(const Shared<AdUnit>& adUnit);
  static void UnregisterAllAdUnits();
  static Shared<IAdInventoryManager> CreateInventory(const Shared<AdUnit>& adUnit);

  // These two find nothing until the service has started.
  static Shared<IAdInventoryManager> GetAdInventoryByName(std::string_view name);
  // The unit named like "Rewarded_" and the priority.
  static Shared<IAdInventoryManager> GetAdInventoryByTypeAndPriority(AdType type, std::string_view priority);
};

}  // namespace tilehaven::services
