/*
 * Keeps a registry, for the run, of the asset configs that are enabled, and loads those that are
 * asked for but absent. A record enters the registry through its own OnEnable and leaves it in
 * OnDisable; the end of a load only keeps the handle and answers the callbacks that waited.
 * Requests for one key share a single load, and OnDisable releases the handle kept under the
 * record's key.
 */
#include "core/records/asset_config.h"

#include <vector>

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/run_state.h"

namespace tilehaven::core {
namespace {

using Waiting = std::vector<Callback<Handle<AssetConfig>>>;

struct Registry final : Tracked {
  OrderedMap<std::string, Handle<AssetConfig>> allAssetConfigs;
  // A key is present just while a load that GetAssetConfig began is under way.
  OrderedMap<std::string, Waiting> loadingAssetConfigs;
  // Stored under the requested address but looked up by configName in OnDisable, so a handle is
  // found again only if the two are equal.
  OrderedMap<std::string, engine::LoadHandle> opHandles;
  std::string assetLabel;
  Event<> onAllAssetConfigsLoaded;
  Event<Error> onAssetConfigError;
};

Registry& State() { return PerRun<Registry>(); }

void OnRecordLoaded(const std::string& name, const engine::AssetLoad<AssetConfig>& load) {
  if (!load.ErrorText().empty()) {
    log::Warning("Failed to instantiate Asset Record {0} due to {1}", name, load.ErrorText());
  } else {
    if (!load.Succeeded()) {
      log::Warning("Failed to instantiate Asset Record {0}. Operation status {1}", name, StatusName(load.Status()));
    }
    State().opHandles[name] = load;
  }
  // Taken out first: a callback may ask for the same key again.
  const Waiting waiting = State().loadingAssetConfigs.ValueOr(name);
  // Were the key still present during the callbacks, a repeated request would count as under way,
  // start no load and be dropped with the entry.
  State().loadingAssetConfigs.Remove(name);
  for (const auto& callback : waiting) Guard("an asset config's callback", [&] { callback(load.Result().Get()); });
}

void OnLabelLoaded(const engine::LabelLoad<AssetConfig>& load) {
  if (!load.ErrorText().empty()) {
    log::Warning("Failed due to: {0}", load.ErrorText());
    State().onAssetConfigError.Raise(Error(load.ErrorText()));
  } else if (load.Succeeded()) {
    log::Info("Successfully loaded asset configs with {0}", State().assetLabel);
    State().onAllAssetConfigsLoaded.Raise();
  } else {
    log::Warning("The asset configs with {0} did not load", State().assetLabel);
    State().onAssetConfigError.Raise(Error("status unsucessful."));
  }
}

}  // namespace

DEFINE_CLASS(ButtonOrder, "ButtonOrder", FIELD(eventStart), FIELD(eventOpen), FIELD(eventClose), FIELD(eventEnd),
             FIELD(eventNotVisible));
DEFINE_CLASS(AssetConfig, "AssetConfig", FIELD(lobbyType), FIELD(themed), FIELD(lobbyButton), FIELD(buttonOrder),
             FIELD(verbose));

std::string AssetConfig::KeyOf(std::string_view prefix, bool themed) {
  return std::string(prefix) + (themed ? "_THEMED" : "_DEFAULT");
}

// Tries the exact key, then the default, then the catalog. With only NORMAL_DEFAULT registered, a
// request for NORMAL themed gets that default at once and does not load NORMAL_THEMED.
void AssetConfig::GetAssetConfig(std::string_view configPrefix, bool themed, Callback<Handle<AssetConfig>> callback) {
  const std::string key = KeyOf(configPrefix, themed);
  if (const Handle<AssetConfig> config = State().allAssetConfigs.ValueOr(key)) return callback(config);
  if (const Handle<AssetConfig> config = State().allAssetConfigs.ValueOr(KeyOf(configPrefix, false))) {
    log::Warning("Unable to get {0} lobby's asset config, default used", key);
    return callback(config);
  }
  log::Warning("No asset config found for {0}, trying to load from catalog", key);
  // Must be read before the next line, which creates the entry. The callback is queued before the
  // load starts, so even a load that ends at once would find it.
  const bool underWay = State().loadingAssetConfigs.Contains(key);
  State().loadingAssetConfigs[key].push_back(std::move(callback));
  if (!underWay) RegisterAssetConfig(key);
}

void AssetConfig::RegisterAssetConfig(std::string name) {
  PerRun<engine::Catalog>().Load<AssetConfig>(name).Then(
      &State(), [name](const engine::AssetLoad<AssetConfig>& load) { OnRecordLoaded(name, load); });
}

void AssetConfig::RegisterAllAssetConfigs(std::string_view label) {
  State().assetLabel = label;
  PerRun<engine::Catalog>().LoadAll<AssetConfig>(label).Then(&State(), OnLabelLoaded);
}

Event<>& AssetConfig::OnAllAssetConfigsLoaded() { return State().onAllAssetConfigsLoaded; }
Event<Error>& AssetConfig::OnAssetConfigError() { return State().onAssetConfigError; }

void AssetConfig::OnEnable() {
  // With no lobby type configName stays empty, and OnDisable then has nothing to undo.
  if (lobbyType.empty()) return;
  configName = KeyOf(lobbyType, themed);
  // The newest record takes over the key, and the exchange hands back the one it displaced, if
  // there was one.
  if (std::exchange(State().allAssetConfigs[configName], this)) {
    log::Warning("multiple copies of lobby type with same themed boolean");
  } else if (verbose) {
    log::Info("Asset config {0} registered", configName);
  }
}

void AssetConfig::OnDisable() {
  if (configName.empty()) return;
  // Another record with the same key may have taken the place since, and its entry must stay.
  if (State().allAssetConfigs.ValueOr(configName) == this) {
    State().allAssetConfigs.Remove(configName);
    if (verbose) log::Info("Asset config {0} unregistered", configName);
  }
  log::Info("Asset config {0} deactivated", configName);
  // Copied out first, because Release still needs the handle after its entry is gone.
  const engine::LoadHandle load = State().opHandles.ValueOr(configName);
  State().opHandles.Remove(configName);
  load.Release();
}

}  // namespace tilehaven::core
