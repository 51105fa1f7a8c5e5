/*
 * Plans which map pages a lobby type needs and keeps the last plan for the run. MapCache decides
 * whether that plan still holds; if not, PlanPages goes through the asset record's rows and
 * matches each with a configured lobby. A match adds numbered pages with their share of gates, and
 * a row without one adds pages that carry only a name.
 */
#include "screens/shell/lobby/map_cache.h"

#include <algorithm>

#include "base/log.h"
#include "base/run_state.h"
#include "core/hub/game_client.h"
#include "core/records/lobby_records.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"

namespace tilehaven::screens {
namespace {

using core::GameClient;
using core::LobbyAssetRecord;
using Pages = std::vector<LobbyMapStruct>;

constexpr int GATES_TO_A_PAGE = 7;

struct Cache {
  Pages pages;
  std::string lobbyType;
  size_t rankCount = 0;
};

std::string MapName(const std::string& mapType, int number) { return Format("[{0}_{1}]", mapType, number); }

int GetMinorGatesByMajor(int64_t majorRank) {
  const auto* minorRanks = GameClient::Current()->RankPropertiesDictionary().Find(majorRank);
  return minorRanks ? static_cast<int>(minorRanks->size()) : 0;
}

// Rounds the page count up and splits the gates evenly: 10 gates give (10 + 6) / 7 = 2 pages of 5,
// with offsets 0 and 5. No gates give no pages, so the loop does not run and nothing is divided by
// zero.
void AppendPagesOf(const model::Lobby& lobby, const LobbyAssetRecord& record, Pages& pages) {
  const int64_t majorRank = lobby.lobbyMajorRankRequirement;
  const int gates = GetMinorGatesByMajor(majorRank);
  const int count = (gates + GATES_TO_A_PAGE - 1) / GATES_TO_A_PAGE;
  // Unavailable pages take no index, because the screen removes their children.
  const int firstIndex = static_cast<int>(std::ranges::count_if(pages, &LobbyMapStruct::isAvailable));
  const auto [mapType, variance] =
      LobbyAssetRecord::GetLobbyConfig(record.LobbyType())
          ->ValueOr(static_cast<int>(majorRank), {record.DefaultMap(), record.DefaultVariance()});

  // Map numbers start at 1 and wrap round: variance 2 gives 1, 2, 1 for three pages. A variance
  // below 1 counts as 1, which keeps the modulus from being zero.
  for (int n = 0; n < count; ++n) {
    pages.push_back({.lobbyType = record.LobbyType(),
                     .lobbyId = lobby.lobbyNum,
                     .mapName = MapName(mapType, n % std::max(variance, 1) + 1),
                     .mapIndex = firstIndex + n,
                     .majorRank = majorRank,
                     .gatePerMap = gates / count,
                     .gatesForMajorRank = gates,
                     .hasExam = n == count - 1,
                     .offset = n * (gates / count),
                     .isAvailable = true});
  }
}

Pages PlanPages(const model::GameConfig& config, const std::string& lobbyType) {
  if (!config.configLobby) {
    log::Error("Cannot find ConfigLobbyMap");
    return {};
  }
  const auto* lobbies = config.configLobby->configLobbyMap.Find(lobbyType);
  if (!lobbies) {
    log::Error("Cannot find lobby config {0} in ConfigLobbyMap", lobbyType);
    return {};
  }
  const auto record = LobbyAssetRecord::GetLobbyConfigRecord(lobbyType);
  if (!record) {
    log::Warning("no maps config");
    return {};
  }

  Pages pages;
  for (const core::LobbyMapTypes& row : record->Items()) {
    if (const auto lobby = lobbies->ValueOr(row.majorRank)) {
      AppendPagesOf(*lobby, *record, pages);
    } else {
      // Listed so that the screen can find these children by name and remove them.
      for (int i = 1; i <= row.variance; ++i) pages.push_back({.mapName = MapName(row.mapType, i)});
    }
  }
  return pages;
}

}  // namespace

Pages MapCache(const std::string& lobbyType) {
  const model::GameConfig& config = *GameClient::Current()->GameConfig();
  const size_t rankCount = config.configRank ? config.configRank->configRankProperties.size() : 0;
  Cache& cache = PerRun<Cache>();
  // A plan that failed is empty, so the next call tries again.
  if (cache.pages.empty() || cache.lobbyType != lobbyType || cache.rankCount != rankCount) {
    cache = {PlanPages(config, lobbyType), lobbyType, rankCount};
  }
  return cache.pages;
}

}  // namespace tilehaven::screens
