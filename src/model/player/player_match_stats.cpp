/*
 * Registers the fields of the match statistics; there is no other logic here, so the figures are
 * held and not computed.
 */
#include "model/player/player_match_stats.h"

#include "base/fields.h"

namespace tilehaven::model {

// The entries follow the order of the members in the header. Rates and averages are registered
// beside the counts, so they are carried as values of their own and not worked out from the
// counts.
DEFINE_CLASS(PlayerMatchStats, "com.qrv.mahjong.game.model.PlayerMatchStats", FIELD(matchesPlayed), FIELD(matchesWon),
             FIELD(matchesLost), FIELD(matchesDrawn), FIELD(movingMatchesPlayed), FIELD(movingMatchesWon),
             FIELD(movingMatchesLost), FIELD(movingWinRate), FIELD(movingLoseRate), FIELD(currentWinStreak),
             FIELD(highestWinStreak), FIELD(currentLoseStreak), FIELD(highestLoseStreak), FIELD(biggestWin),
             FIELD(biggestLoss), FIELD(highestFanWin), FIELD(highestFanLose), FIELD(movingAverageFanWin),
             FIELD(movingAverageFanLose), FIELD(matchesWon5Fan), FIELD(matchesWon10Fan), FIELD(matchesWon20Fan),
             FIELD(matchesWon30Fan), FIELD(matchesWon40Fan), FIELD(matchesWon50Fan), FIELD(matchesWon60Fan),
             FIELD(matchesWon70Fan), FIELD(movingAverageJokers), FIELD(matches4Jokers), FIELD(matchesWonNoJokers),
             FIELD(highestKongMultiplierWin), FIELD(highestKongMultiplier));

}  // namespace tilehaven::model
