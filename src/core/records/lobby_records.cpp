/*
 * Keeps two registries for the run, one of lobby records by lobby type and one of display configs
 * in a list searched by id. Records add themselves in OnEnable and take themselves out in
 * OnDisable, so a lookup finds only what is enabled at that moment.
 */
#include "core/records/lobby_records.h"

#include <algorithm>

#include "base/log.h"
#include "base/run_state.h"
#include "engine/render/sprite.h"

namespace tilehaven::core {
namespace {

auto& AllLobbyMap() { return PerRun<OrderedMap<std::string, Handle<LobbyAssetRecord>>>(); }
// In order of registration, so of two configs with the same id the earlier one is found. In the
// map above, the later record replaces the earlier.
auto& DisplayConfigs() { return PerRun<std::vector<Handle<LobbyDisplayConfig>>>(); }

}  // namespace

DEFINE_CLASS(LobbyMapTypes, "LobbyMapTypes", FIELD(majorRank), FIELD(mapType), FIELD(variance));
DEFINE_CLASS(LobbyAssetRecord, "LobbyAssetRecord", FIELD(lobbyType), FIELD(defaultMap), FIELD(defaultVariance),
             FIELD(verbose), FIELD_AS(items, "Items"));
DEFINE_CLASS(LobbyDisplayConfig, "LobbyDisplayConfig", FIELD(displayId), FIELD(lobbyName), FIELD(lobbyBacking),
             FIELD(verbose));

Handle<LobbyAssetRecord> LobbyAssetRecord::GetLobbyConfigRecord(std::string_view lobbyType) {
  return AllLobbyMap().ValueOr(lobbyType);
}

// The pointer leads into the record itself, so it must not be kept beyond the record's life. Null
// means that no record is registered for the type.
const LobbyAssetRecord::Lookup* LobbyAssetRecord::GetLobbyConfig(std::string_view lobbyType) {
  const Handle<LobbyAssetRecord> record = GetLobbyConfigRecord(lobbyType);
  return record ? &record->dictionary : nullptr;
}

void LobbyAssetRecord::SetupLookupDictionary() {
  // Cleared so that enabling again leaves no old rows. If two rows share a major rank, the later
  // one counts.
  dictionary.clear();
  for (const LobbyMapTypes& row : items) dictionary[row.majorRank] = {row.mapType, row.variance};
}

void LobbyAssetRecord::OnEnable() {
  // Comes before the registration, so a record found in the map has its lookup filled.
  SetupLookupDictionary();
  if (verbose) log::Info("Tournament config {0} registered", lobbyType);
  AllLobbyMap()[lobbyType] = this;
}

void LobbyAssetRecord::OnDisable() {
  // A later record of the same type may hold the entry by now, and it must keep it.
  if (GetLobbyConfigRecord(lobbyType) == this) {
    AllLobbyMap().Remove(lobbyType);
    if (verbose) log::Info("Tournament config {0} unregistered", lobbyType);
  }
  if (verbose) log::Info("Tournament config {0} destroyed", lobbyType);
}

Handle<LobbyDisplayConfig> LobbyDisplayConfig::GetConfig(std::string_view displayId) {
  for (const Handle<LobbyDisplayConfig>& config : DisplayConfigs()) {
    if (config && config->displayId == displayId) return config;
  }
  return nullptr;
}

// The handle is overwritten even on failure, when it becomes null.
bool LobbyDisplayConfig::TryGetConfig(std::string_view displayId, Handle<LobbyDisplayConfig>& config) {
  config = GetConfig(displayId);
  return bool(config);
}

void LobbyDisplayConfig::OnEnable() {
  // Keeps the same object from being listed twice; it does not compare ids.
  if (std::ranges::count(DisplayConfigs(), Handle(this)) == 0) DisplayConfigs().emplace_back(this);
  if (verbose) log::Info("LobbyConfig {0} registered, instance id {1}", displayId, InstanceId());
}

void LobbyDisplayConfig::OnDisable() {
  if (GetConfig(displayId) == this) {
    std::erase(DisplayConfigs(), Handle(this));
    if (verbose) log::Info("LobbyConfig {0} unregistered, instance id {1}", displayId, InstanceId());
  }
  if (verbose) log::Info("LobbyConfig {0} destroyed, instance id {1}", displayId, InstanceId());
}

}  // namespace tilehaven::core
