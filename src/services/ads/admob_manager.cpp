/*
 * Keeps the registry of ad units and their inventories for the current run, and starts the ad
 * service. Units may be registered while the service is still starting, but lookups return nothing
 * until `OnStarted` has set the flag. Both maps are keyed by unit name and are changed together,
 * so a registered unit has its inventory under the same name.
 */
#include "services/ads/admob_manager.h"

#include "base/log.h"
#include "base/run_state.h"
#include "engine/content/catalog.h"
#include "platform/main_thread.h"
#include "services/ads/banner_inventory.h"
#include "services/ads/queue_inventories.h"

namespace tilehaven::services {
namespace {

struct Registry {
  bool mobileAdsInitializing = false;
  bool mobileAdsInitialized = false;
  OrderedMap<std::string, Shared<AdUnit>> adUnitLibrary;
  OrderedMap<std::string, Shared<IAdInventoryManager>> inventoryManagers;
  // Those that were unregistered may still have ads on screen and requesters waiting.
  std::vector<Shared<IAdInventoryManager>> everRegistered;
};

bool IsUsable(const Shared<AdUnit>& adUnit) { return adUnit && adUnit->IsValid(); }

// The service counts as started even if some adapters are not ready; they are only logged.
void OnStarted(const std::vector<platform::AdAdapter>& adapters) {
  for (const platform::AdAdapter& adapter : adapters) {
    log::Warning(adapter.ready ? "Adapter: {0} is initialized." : "Adapter: {0} not ready.", adapter.name);
  }
  PerRun<Registry>().mobileAdsInitialized = true;
  PerRun<Registry>().mobileAdsInitializing = false;
}

void Register(const AdUnitSetting& setting) {
  const bool registered = AdmobManager::RegisterAdUnit(setting.adUnit);
  if (!setting.verbose) return;
  log::Info("AdUnit: Register AdUnit {0} {1}", setting.adUnit ? setting.adUnit->Name() : "",
            registered ? "successful" : "unsuccessful");
}

}  // namespace

bool AdmobManager::IsMobileAdsInitialized() { return PerRun<Registry>().mobileAdsInitialized; }

void AdmobManager::Initialize() {
  // The exchange marks the start as under way and returns the earlier mark, so a second call
  // before `OnStarted` does not start the service again.
  if (IsMobileAdsInitialized() || std::exchange(PerRun<Registry>().mobileAdsInitializing, true)) return;
  Use<platform::AdNetwork>().Initialize(platform::OnMainThread<std::vector<platform::AdAdapter>>(NO_OWNER, OnStarted));
}

void AdmobManager::RegisterAllAdUnits(std::string_view label, Callback<> onCompleted) {
  Initialize();
  // Each unit is registered before the load is released, and the registry then holds its own
  // reference to it. `onCompleted` comes last and so sees all of them.
  PerRun<engine::Catalog>().LoadAll<AdUnitSetting>(label).Then(NO_OWNER, [onCompleted](const auto& load) {
    for (const Shared<AdUnitSetting>& setting : load.Result()) Register(*setting);
    load.Release();
    onCompleted();
  });
}

void AdmobManager::RegisterAdUnits(std::string_view label, Callback<> onCompleted) {
  RegisterAllAdUnits(label, std::move(onCompleted));
}

bool AdmobManager::RegisterAdUnit(const Shared<AdUnit>& adUnit) {
  if (!IsUsable(adUnit)) {
    log::Warning("Invalid AdUnit");
    return false;
  }
  auto& registry = PerRun<Registry>();
  if (registry.adUnitLibrary.Contains(adUnit->Name())) {
    log::Warning("Duplicate AdUnit with name {0}. Will override the previous AdUnit.", adUnit->Name());
    // Removes the entry only if this very unit is registered. A different unit of the same name is
    // replaced by the assignments below.
    UnregisterAdUnit(adUnit);
  }
  // The extra reference in `everRegistered` keeps the inventory alive after it leaves the map.
  registry.inventoryManagers[adUnit->Name()] = registry.everRegistered.emplace_back(CreateInventory(adUnit));
  registry.adUnitLibrary[adUnit->Name()] = adUnit;
  return true;
}

// The result tells whether a unit of that name was registered.
bool AdmobManager::UnregisterAdUnit(std::string_view name) {
  auto& registry = PerRun<Registry>();
  registry.inventoryManagers.Remove(name);
  return registry.adUnitLibrary.Remove(name);
}

// Compares the unit itself, not just its name, so a unit that has been replaced cannot remove its
// successor.
bool AdmobManager::UnregisterAdUnit(const Shared<AdUnit>& adUnit) {
  return IsUsable(adUnit) && PerRun<Registry>().adUnitLibrary.ValueOr(adUnit->Name()) == adUnit &&
         UnregisterAdUnit(adUnit->Name());
}

void AdmobManager::UnregisterAllAdUnits() {
  auto& registry = PerRun<Registry>();
  registry.adUnitLibrary.clear();
  // The map is emptied before the first `Dispose`, so the loop walks a detached copy and a lookup
  // made meanwhile finds none of these inventories.
  for (const auto& [name, inventory] : std::exchange(registry.inventoryManagers, {})) {
    if (inventory) inventory->Dispose();
  }
}

Shared<IAdInventoryManager> AdmobManager::CreateInventory(const Shared<AdUnit>& adUnit) {
  if (!IsUsable(adUnit)) return nullptr;
  switch (adUnit->Type()) {
    case AdType::Interstitial:
      return InterstitialAdInventoryManager::Create(adUnit);
    case AdType::Rewarded:
      return RewardedAdInventoryManager::Create(adUnit);
    case AdType::Banner:
      return BannerAdInventoryManager::Create(adUnit);
  }
  return nullptr;
}

Shared<IAdInventoryManager> AdmobManager::GetAdInventoryByName(std::string_view name) {
  return IsMobileAdsInitialized() ? PerRun<Registry>().inventoryManagers.ValueOr(name) : nullptr;
}

// An empty priority finds nothing, rather than looking up a name such as "Banner_".
Shared<IAdInventoryManager> AdmobManager::GetAdInventoryByTypeAndPriority(AdType type, std::string_view priority) {
  return priority.empty() ? nullptr : GetAdInventoryByName(Format("{0}_{1}", EnumName(type), priority));
}

}  // namespace tilehaven::services
