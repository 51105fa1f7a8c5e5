/*
 * Registers the rank tables and looks up ranks and exam retry prices by nearest key. Rank numbers
 * have gaps, so neighbours are found by searching the map, not by adding or subtracting 1.
 */
#include "model/config/config_rank.h"

#include "base/fields.h"
#include "model/util/dictionary_util.h"

namespace tilehaven::model {

DEFINE_CLASS(ConfigRank::RankProperties, "com.qrv.mahjong.game.model.config.ConfigRank.RankProperties", FIELD(rank),
             FIELD(ratingToRankUp), FIELD(maxRating), FIELD(chipsRequirement), FIELD(chipsToRankUp),
             FIELD(promotionalExamMatches), FIELD(promotionalExamFanRequired), FIELD(promotionalExamRetryGemCosts),
             FIELD(promotionalExamFailRating), FIELD(promotionalExamCountdown), FIELD(promotionalExamCooldown),
             FIELD(promotionalExamSkipCooldownGemCost), FIELD(rankUpRatingReward), FIELD(rankDownInsuranceTokenReward));

DEFINE_CLASS(ConfigRank, "com.qrv.mahjong.game.model.config.ConfigRank", FIELD(configRankProperties),
             FIELD(configRankByChips));

int64_t ConfigRank::RankProperties::GetPromotionalExamRetryGemCost(int32_t matchNumber, int32_t retries) const {
  // Two floor lookups: the match picks a price table, then the retry picks a price in it. A match
  // below the first key yields an empty table, and so a price of 0.
  return FloorEntry(FloorEntry(promotionalExamRetryGemCosts, matchNumber).value, retries).value;
}

Shared<ConfigRank::RankProperties> ConfigRank::GetRankProperties(int64_t rank) const {
  return FloorEntry(configRankProperties, rank).value;
}

Shared<ConfigRank::RankProperties> ConfigRank::GetNextRankProperties(int64_t rank) const {
  // Strictly above `rank`: with ranks 101, 102 and 201, the next after 102 is 201. Null at the
  // highest rank.
  return HigherEntry(configRankProperties, rank).value;
}

Shared<ConfigRank::RankProperties> ConfigRank::GetPreviousRankProperties(int64_t rank) const {
  // Strictly below `rank`, so 201 leads back to 102 in the same example. Null at the lowest rank.
  return LowerEntry(configRankProperties, rank).value;
}

}  // namespace tilehaven::model
