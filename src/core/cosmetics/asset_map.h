// A data asset of which one at a time is current: the first that is enabled, until it is unloaded. The derived class
// has a `CatalogKey`.
#pragma once

#include <string_view>
#include <utility>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "engine/content/catalog.h"

namespace tilehaven::core {

template <class Map>
class AssetMap : public engine::Asset {
 public:
  static Handle<Map> Current() { return PerRun<Slot>().current; }

  // Starts to load the map unless there is one. A failure is silent, and the next call tries again.
  static void Create() {
    if (Current()) return;
    PerRun<engine::Catalog>().Load<Map>(Map::CatalogKey).Then(NO_OWNER, [](const engine::AssetLoad<Map>& load) {
      Slot& slot = PerRun<Slot>();
      if (load.Succeeded() && slot.current && !slot.opHandle.IsValid()) {
        slot.opHandle = load;
      } else {
        load.Release();
      }
    });
  }

  void OnEnable() final {
    const Handle<Map> current = Current();
    if (current && current.Get() != this) return Expire();
    PerRun<Slot>().current = static_cast<Map*>(this);
    OnRegistered();
  }

  void OnDisable() final {
    if (Current().Get() == this) std::exchange(PerRun<Slot>(), {}).opHandle.Release();
    OnUnloaded();
    LogStep("destroyed");
  }

  bool verbose = false;

 protected:
  // Until a map is loaded, lookups answer as an empty one would.
  static Map& CurrentOrBlank() { return Current() ? *Current() : PerRun<Map>(); }

  virtual void OnRegistered() {}
  virtual void OnUnloaded() {}

  void LogStep(std::string_view step) const {
    if (verbose) log::Info("{0} {1}", GetClass().ShortName(), step);
  }

 private:
  struct Slot {
    Handle<Map> current;
    engine::LoadHandle opHandle;  // It holds the map, so the map cannot hold it.
  };
};

}  // namespace tilehaven::core

// The run state of a map, for its source, which includes base/run_state.h; in namespace tilehaven.
#define INSTANTIATE_ASSET_MAP(Map) \
  INSTANTIATE_PER_RUN(Map);        \
  INSTANTIATE_PER_RUN(core::AssetMap<Map>::Slot)
