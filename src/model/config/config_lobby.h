// Every lobby, and which of them a player's chips and rank reach.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/config/config.h"
#include "model/config/lobby.h"
#include "model/util/value_records.h"

namespace tilehaven::model {

class ConfigLobby : public ConfigSection<ConfigLobby> {
  DECLARE_CLASS(ConfigLobby, Config);

  Shared<Lobby> GetLobby(LobbyType type, int32_t lobbyNum) const;
  Shared<Lobby> GetLobbyByID(std::string_view lobbyID) const;
  // 0 when no lobby is reached.
  int32_t GetLobbyNumByMinChips(int64_t chips) const;
  int32_t GetLobbyNumByMajorRank(int64_t majorRank) const;
  int32_t GetLobbyNumByMinChipsAndMajorRank(int64_t chips, int64_t majorRank) const;
  // The tokens that one chip boost or one tile swap spends. A count that the server leaves out reads as 0, and
  // stands for the default; so does a configuration without this section.
  static int64_t ChipBoostTokensPerUse(const ConfigLobby* config);
  static int64_t TileSwapTokensPerUse(const ConfigLobby* config);

  bool configMaxChipBoostNoStaminaCost{};
  int64_t configChipBoostTokensPerUse{};
  int64_t configTileSwapTokensPerUse{};
  int32_t configTrainingGuaranteedJokers{};
  int64_t configTournamentMinLevel{};
  int64_t configPromotionalExamBaseBet{};
  int32_t configPlayerOpenPrivateRoomLimit{};
  bool configPrivateRoomMaintenance{};
  OrderedMap<std::string, OrderedMap<int32_t, Shared<Lobby>>> configLobbyMap;   // By type name, then by number.
  OrderedMap<std::string, Shared<Pair<std::string, int32_t>>> configLobbyByID;  // Type name and number.
  OrderedMap<int64_t, int32_t> configLobbyNumByMinChips;
  OrderedMap<int64_t, int32_t> configLobbyNumByMajorRank;
  std::vector<std::string> configTableDesignPriorities;

 private:
  void SetDefaults() override;
};

}  // namespace tilehaven::model
