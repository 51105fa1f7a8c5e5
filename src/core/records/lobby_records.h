// The map of a lobby type, and the name and picture of one lobby. Both can be found for as long as they are loaded.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ordered_map.h"
#include "engine/content/asset.h"

namespace tilehaven::engine {
class Sprite;
}

namespace tilehaven::core {

struct LobbyMapTypes {
  DECLARE_STRUCT(LobbyMapTypes);

  int majorRank = 0;
  std::string mapType;
  int variance = 0;
};

class LobbyAssetRecord final : public engine::Asset {
  DECLARE_CLASS(LobbyAssetRecord, Asset);

  // The map type and its variant, by major rank.
  using Lookup = OrderedMap<int, std::pair<std::string, int>>;

  static Handle<LobbyAssetRecord> GetLobbyConfigRecord(std::string_view lobbyType);
  // Null when the type has no record.
  static const Lookup* GetLobbyConfig(std::string_view lobbyType);

  const std::string& LobbyType() const { return lobbyType; }
  const std::string& DefaultMap() const { return defaultMap; }
  int DefaultVariance() const { return defaultVariance; }
  const std::vector<LobbyMapTypes>& Items() const { return items; }

  void SetupLookupDictionary();
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string lobbyType;
  std::string defaultMap;
  int defaultVariance = 0;
  bool verbose = false;
  std::vector<LobbyMapTypes> items;
  Lookup dictionary;
};

class LobbyDisplayConfig final : public engine::Asset {
  DECLARE_CLASS(LobbyDisplayConfig, Asset);

  // By a lobby's `lobbyDisplayID`. Of several, the one that was loaded first.
  static Handle<LobbyDisplayConfig> GetConfig(std::string_view displayId);
  static bool TryGetConfig(std::string_view displayId, Handle<LobbyDisplayConfig>& config);

  // In lower case, it completes the text key "common.lobby.".
  const std::string& LobbyName() const { return lobbyName; }
  const Shared<engine::Sprite>& LobbyBacking() const { return lobbyBacking; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string displayId;
  std::string lobbyName;
  Shared<engine::Sprite> lobbyBacking;
  bool verbose = false;
};

}  // namespace tilehaven::core
