/*
 * Finds lobbies by type and number or by ID, and works out which lobby number a player's chips and
 * rank reach. An ID is first resolved to a type name and number, then goes through the same lookup
 * as a direct request.
 */
#include "model/config/config_lobby.h"

#include <algorithm>

#include "base/enum_names.h"
#include "base/fields.h"
#include "model/util/dictionary_util.h"

namespace tilehaven::model {

DEFINE_CLASS(ConfigLobby, "com.qrv.mahjong.game.model.config.ConfigLobby", FIELD(configMaxChipBoostNoStaminaCost),
             FIELD(configChipBoostTokensPerUse), FIELD(configTileSwapTokensPerUse),
             FIELD(configTrainingGuaranteedJokers), FIELD(configTournamentMinLevel),
             FIELD(configPromotionalExamBaseBet), FIELD(configPlayerOpenPrivateRoomLimit),
             FIELD(configPrivateRoomMaintenance), FIELD(configLobbyMap), FIELD(configLobbyByID),
             FIELD(configLobbyNumByMinChips), FIELD(configLobbyNumByMajorRank), FIELD(configTableDesignPriorities));

namespace {

constexpr int64_t TOKENS_PER_USE = 100;

// Zero and negative counts both become 100. The two accessors pass 0 when there is no section, so
// that case ends here too.
int64_t OrDefault(int64_t tokens) { return tokens > 0 ? tokens : TOKENS_PER_USE; }

}  // namespace

void ConfigLobby::SetDefaults() {
  configChipBoostTokensPerUse = TOKENS_PER_USE;
  configTileSwapTokensPerUse = TOKENS_PER_USE;
  configTrainingGuaranteedJokers = 2;
  configPromotionalExamBaseBet = 2;
}

int64_t ConfigLobby::ChipBoostTokensPerUse(const ConfigLobby* config) {
  return OrDefault(config ? config->configChipBoostTokensPerUse : 0);
}

int64_t ConfigLobby::TileSwapTokensPerUse(const ConfigLobby* config) {
  return OrDefault(config ? config->configTileSwapTokensPerUse : 0);
}

Shared<Lobby> ConfigLobby::GetLobby(LobbyType type, int32_t lobbyNum) const {
  return DictionaryUtil::ChainGet<Shared<Lobby>>(configLobbyMap, EnumName(type), lobbyNum);
}

// Returns null when the ID is unknown, its address is null, its type name is not in `LobbyType`,
// or the map lacks that lobby.
Shared<Lobby> ConfigLobby::GetLobbyByID(std::string_view lobbyID) const {
  const auto address = configLobbyByID.ValueOr(lobbyID);
  if (!address) return nullptr;
  const std::optional<LobbyType> type = TryParseEnum<LobbyType>(address->item1);
  return type ? GetLobby(*type, address->item2) : nullptr;
}

int32_t ConfigLobby::GetLobbyNumByMinChips(int64_t chips) const {
  // Takes the entry with the highest threshold not above `chips`. With 1000 → 1 and 50000 → 2,
  // 20000 chips give 1 and 500 chips give 0.
  return FloorEntry(configLobbyNumByMinChips, chips).value;
}

int32_t ConfigLobby::GetLobbyNumByMajorRank(int64_t majorRank) const {
  return FloorEntry(configLobbyNumByMajorRank, majorRank).value;
}

int32_t ConfigLobby::GetLobbyNumByMinChipsAndMajorRank(int64_t chips, int64_t majorRank) const {
  // Both conditions must hold, so the lower number wins: chips for lobby 5 with a rank for lobby 3
  // give 3, and 0 on either side gives 0.
  return std::min(GetLobbyNumByMinChips(chips), GetLobbyNumByMajorRank(majorRank));
}

}  // namespace tilehaven::model
