/*
 * Lists the members of leaderboard rows and rewards that travel, and makes an unranked row.
 */
#include "model/player/leaderboard.h"

#include "base/fields.h"

namespace tilehaven::model {

// Has no fields, as its one member is a type alias.
DEFINE_CLASS(ZarudazUvidazorizi, "com.qrv.mahjong.game.model.leaderboard.ZarudazUvidazorizi");

DEFINE_CLASS(LeaderboardReward, "com.qrv.mahjong.game.model.leaderboard.LeaderboardReward", FIELD(_id),
             FIELD(leaderboardPlayer), FIELD(leaderboardRankRewards), FIELD(leaderboardScoreRewards),
             FIELD(rewardsGiven), FIELD(rewardsGivenDate));

DEFINE_CLASS(LeaderboardPlayer, "com.qrv.common.model.leaderboard.LeaderboardPlayer", FIELD(_id), FIELD(playerName),
             FIELD(playerAvatar), FIELD(excluded), FIELD(playerData), FIELD(leaderboardRank), FIELD(leaderboardScore),
             FIELD(leaderboardNextRankScore), FIELD(leaderboardUpdated));

Shared<LeaderboardPlayer> LeaderboardPlayer::Create() {
  auto row = MakeShared<LeaderboardPlayer>();
  // A rank missing from JSON reads as 0, so -1 here stays distinct from it. The score is left at
  // 0.
  row->leaderboardRank = -1;
  row->leaderboardNextRankScore = -1;
  return row;
}

}  // namespace tilehaven::model
