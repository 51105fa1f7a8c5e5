/*
 * Parses the JSON embedded in the program and turns it into linked configuration and player
 * records. Load reads the bytes into a SetupFile in which lobbies and ranks stay raw JSON, then
 * merges each with its defaults and files it in the config's lookup maps. Those maps point at one
 * another's keys, so a record goes in through AddLobby or AddRank rather than into a single map.
 */
#include "standin/setup.h"

#include "base/fields.h"
#include "base/format.h"
#include "model/codec/json_reader.h"
#include "model/codec/json_value.h"
#include "model/config/config_lobby.h"
#include "model/config/config_rank.h"
#include "model/config/config_server_status.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"
#include "model/player/player.h"
#include "model/util/value_records.h"

namespace tilehaven::standin {
namespace {

using namespace model;

#pragma clang diagnostic ignored "-Wc23-extensions"
constexpr unsigned char SETUP_JSON[] = {
#embed "setup.json"
};

struct SetupFile {
  DECLARE_STRUCT(SetupFile);

  Shared<ConfigServerStatus> serverStatus;
  Shared<GameConfig> config;
  Shared<Player> newPlayer;
  std::vector<Shared<Player>> bots;
  // Kept as JSON because Merge reads the defaults anew into every lobby's own record.
  JsonValue lobbyDefaults;
  std::vector<JsonValue> lobbies;
  JsonValue rankDefaults;
  std::vector<JsonValue> ranks;
};

DEFINE_CLASS(SetupFile, "SetupFile", FIELD(serverStatus), FIELD(config), FIELD(newPlayer), FIELD(bots),
             FIELD(lobbyDefaults), FIELD(lobbies), FIELD(rankDefaults), FIELD(ranks));

template <class T>
void ReadInto(T& value, std::string_view json) {
  ReadJson(json, TYPE_OF<T>, &value, BareDates::Everywhere);
}

// The second read lands on the same record, so a field in own replaces the default and a field it
// omits keeps it.
template <class T>
Shared<T> Merge(const JsonValue& defaults, const JsonValue& own) {
  const auto record = MakeShared<T>();
  ReadInto(*record, defaults.Json());
  ReadInto(*record, own.Json());
  return record;
}

// Ranks that share a chipsRequirement all stay in configRankProperties, but configRankByChips
// keeps just the last one added.
void AddRank(ConfigRank& config, const Shared<ConfigRank::RankProperties>& rank) {
  config.configRankProperties[rank->rank] = rank;
  config.configRankByChips[rank->chipsRequirement] = rank->rank;
}

}  // namespace

void Setup::AddLobby(ConfigLobby& config, const Shared<Lobby>& lobby) {
  // The id must be set before it serves as a key below; type TOURNAMENT_BLOODBATH with number 1
  // gives TOURNAMENT_BLOODBATH_1.
  lobby->lobbyID = Format("{0}_{1}", lobby->lobbyType, lobby->lobbyNum);
  config.configLobbyMap[lobby->lobbyType][lobby->lobbyNum] = lobby;
  config.configLobbyByID[lobby->lobbyID] = MakeShared<Pair<std::string, int32_t>>(lobby->lobbyType, lobby->lobbyNum);
  // Other types stop here, before lobbyChipRequirements is dereferenced.
  if (lobby->lobbyType != EnumName(LobbyType::NORMAL)) return;
  config.configLobbyNumByMinChips[lobby->lobbyChipRequirements->min] = lobby->lobbyNum;
  config.configLobbyNumByMajorRank[lobby->lobbyMajorRankRequirement] = lobby->lobbyNum;
}

Setup Setup::Load() {
  SetupFile file;
  ReadInto(file, {reinterpret_cast<const char*>(SETUP_JSON), sizeof SETUP_JSON});
  for (const JsonValue& lobby : file.lobbies)
    AddLobby(*file.config->configLobby, Merge<Lobby>(file.lobbyDefaults, lobby));
  for (const JsonValue& rank : file.ranks) {
    AddRank(*file.config->configRank, Merge<ConfigRank::RankProperties>(file.rankDefaults, rank));
  }
  return {file.serverStatus, file.config, file.newPlayer, file.bots};
}

}  // namespace tilehaven::standin
