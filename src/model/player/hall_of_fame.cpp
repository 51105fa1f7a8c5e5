/*
 * Lists the members of the winner records that travel, and makes the two kinds whose starting
 * values are not all zero or empty. Create first makes a plain record and then sets the
 * exceptions. A record read from JSON does not pass through Create, so it lacks those values.
 */
#include "model/player/hall_of_fame.h"

#include "base/fields.h"

namespace tilehaven::model {

DEFINE_CLASS(HallOfFamePlayer, "com.qrv.mahjong.game.model.halloffame.HallOfFamePlayer", FIELD(_id), FIELD(playerName),
             FIELD(playerAvatar), FIELD(playerAvatarLevel), FIELD(playerFrame), FIELD(playerEquippedBorderLevel),
             FIELD(playerEquippedFrameBacking), FIELD(playerEquippedFrameBackingLevel), FIELD(playerRank),
             FIELD(playerEquippedTitles));

DEFINE_CLASS(HallOfFame, "com.qrv.mahjong.game.model.halloffame.HallOfFame", FIELD(_id), FIELD(timestamp),
             FIELD(colour), FIELD(icon), FIELD(tournamentName), FIELD(tournamentSeason), FIELD(display),
             FIELD(players));

DEFINE_CLASS(HallOfChampion, "com.qrv.mahjong.game.model.halloffame.HallOfChampion", FIELD(_id), FIELD(playerName),
             FIELD(playerAvatar), FIELD(playerAvatarLevel), FIELD(updated), FIELD(playerRank1Count),
             FIELD(playerRank2Count), FIELD(playerRank3Count));

DEFINE_CLASS(SmallMaryWinner, "com.qrv.mahjong.game.model.halloffame.SmallMaryWinner", FIELD(_id), FIELD(timestamp),
             FIELD(smallMaryID), FIELD(smallMaryType), FIELD(smallMarySeason), FIELD(smallMaryReward),
             FIELD(guaranteedSpecial), FIELD(playerID), FIELD(playerName), FIELD(playerAvatar),
             FIELD(playerAvatarLevel), FIELD(playerEquippedBorder), FIELD(playerEquippedBorderLevel),
             FIELD(playerEquippedFrameBacking), FIELD(playerEquippedFrameBackingLevel), FIELD(playerRank),
             FIELD(playerEquippedTitles));

Shared<HallOfFame> HallOfFame::Create() {
  auto hall = MakeShared<HallOfFame>();
  // A season missing from JSON reads as 0, so a hall made here holds -1 while one read without a
  // season holds 0.
  hall->tournamentSeason = -1;
  hall->display = true;
  return hall;
}

Shared<SmallMaryWinner> SmallMaryWinner::Create() {
  auto winner = MakeShared<SmallMaryWinner>();
  // Gives the optional a value, so a winner made here counts as having a timestamp even before a
  // real one is set.
  winner->timestamp = DateTime::Min();
  return winner;
}

}  // namespace tilehaven::model
