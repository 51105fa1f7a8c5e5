/*
 * Lists the fields of the event records for the class system, and adds a tournament lookup and two
 * helpers for bosses. The lookup goes to the catalog without asking the registry of AssetConfig,
 * though it forms its address with the same KeyOf.
 */
#include "core/records/event_asset_configs.h"

#include "base/log.h"

namespace tilehaven::core {

DEFINE_CLASS(EventScreensAssetConfig, "EventScreensAssetConfig", FIELD(eventID), FIELD(subeventID), FIELD(eventTag),
             FIELD(tournamentLobbyTemplateReference), FIELD(tournamentRewardsTemplateReference),
             FIELD(tournamentLeaderboardTemplateReference), FIELD(tournamentInfoTemplateReference),
             FIELD(tournamentUpdatePromptTemplateReference), FIELD(tournamentFramePrefix));
DEFINE_CLASS(NonTimeLimitedLobbyAssetConfig, "NonTimeLimitedLobbyAssetConfig");
DEFINE_CLASS(TournamentAssetConfig, "TournamentAssetConfig");
// These three fields are inherited from BloodbathScreens, which has no class definition of its
// own, so both bloodbath classes have to list them.
DEFINE_CLASS(BloodbathAssetConfig, "BloodbathAssetConfig", FIELD(revivePromptTemplateReference),
             FIELD(resultsScreenTemplateReference), FIELD(matchHistoryTemplateReference));
DEFINE_CLASS(BossAssetConfig::BossTitleDetails, "BossTitleDetails", FIELD(titleID), FIELD(titleLevel));
DEFINE_CLASS(BossAssetConfig::BossData, "BossData", FIELD(bossName), FIELD(bossAvatar), FIELD(bossFrameType),
             FIELD(bossFrameLevel), FIELD(bossFrameBackingType), FIELD(bossFrameBackingLevel), FIELD(bossRankKey),
             FIELD(bossTitles));
DEFINE_CLASS(BossAssetConfig, "BossAssetConfig", FIELD(bossMatchOuttro), FIELD(matchBoss1), FIELD(matchBoss2));
DEFINE_CLASS(BossBloodbathAssetConfig, "BossBloodbathAssetConfig", FIELD(revivePromptTemplateReference),
             FIELD(resultsScreenTemplateReference), FIELD(matchHistoryTemplateReference));

void TournamentAssetConfig::GetLibrary(const std::string& eventID, bool themed,
                                       Callback<Handle<TournamentAssetConfig>> callback) {
  if (eventID.empty()) return;
  engine::Catalog& catalog = PerRun<engine::Catalog>();
  const std::string address = KeyOf(eventID, themed);
  // An address that the catalog does not know is answered with null before this method returns;
  // otherwise the answer comes from the load's callback.
  if (catalog.Locate(address).empty()) return callback(nullptr);
  // The id and the callback are captured by value, since the load may end after the caller's
  // arguments are gone.
  catalog.Load<Asset>(address).Then(NO_OWNER, [eventID, themed, callback](const engine::AssetLoad<Asset>& load) {
    if (!load.Succeeded()) log::Warning("Cannot find tournament with event ID {0}, themed: {1}", eventID, themed);
    callback(load.Result().As<TournamentAssetConfig>().Get());
  });
}

// Even seats get the first boss and odd seats the second: 0 and 2 give matchBoss1, 1 and 3 give
// matchBoss2.
const BossAssetConfig::BossData& BossAssetConfig::GetBossDataBySeat(int seatIndex) const {
  return seatIndex % 2 == 0 ? matchBoss1 : matchBoss2;
}

OrderedMap<std::string, int64_t> BossAssetConfig::GetBossTitlesAsMap(const BossData& bossData) {
  OrderedMap<std::string, int64_t> levels;
  // A title listed twice keeps its last level: 2 and then 5 gives 5.
  for (const BossTitleDetails& title : bossData.bossTitles) levels[title.titleID] = title.titleLevel;
  return levels;
}

}  // namespace tilehaven::core
