/*
 * Lists the fields of a lobby, fills in the usual values for a new one, and answers what a number
 * of tile swaps costs. The three swap queries read the same two fields, the free base count and
 * the price table, and change nothing. An empty table means that only the base count is on offer.
 */
#include "model/config/lobby.h"

#include "base/enum_names.h"
#include "base/fields.h"
#include "model/time/countdown.h"

namespace tilehaven::model {

DEFINE_CLASS(Lobby, "com.qrv.mahjong.game.model.Lobby", FIELD(lobbyPlayerCount), FIELD(lobbyPlayerInhandTiles),
             FIELD(lobbyID), FIELD(lobbyType), FIELD(lobbyNum), FIELD(lobbyDisplayID), FIELD(lobbyTableDesigns),
             FIELD(lobbyExamTableDesigns), FIELD(lobbyChipCurrency), FIELD(lobbyChipRequirements),
             FIELD(lobbyMajorRankRequirement), FIELD(lobbyTraining), FIELD(lobbyBaseTileSwap), FIELD(lobbyBloodBath),
             FIELD(lobbyBloodBathStartingBloodMeter), FIELD(lobbyBloodBathReviveBloodMeter),
             FIELD(lobbyBloodBathMaxBloodMeter), FIELD(lobbyCanDelayWin), FIELD(lobbyMinFanToGame),
             FIELD(lobbyStarCriteria), FIELD(lobbyBaseBet), FIELD(lobbyTax), FIELD(lobbyWinnerRatingGain),
             FIELD(lobbyLoserRatingGain), FIELD(lobbyDiscardLoserRatingGain), FIELD(lobbyNonDiscarderRatingGain),
             FIELD(lobbyExpGain), FIELD(lobbyStarReward), FIELD(lobbyBloodBathResignedTax), FIELD(lobbyStaminaCost),
             FIELD(lobbyChipBoostGemCosts), FIELD(lobbyFrenzyChipBoostGemCosts), FIELD(lobbyTileSwapGemCosts),
             FIELD(lobbyBloodBathReviveGemCost), FIELD(lobbyDelayWinGemCost), FIELD(lobbyRevealTilesGemCost),
             FIELD(lobbyTileSwapCountdownTime), FIELD(lobbyMeldCountdownTime), FIELD(lobbyTimedoutMeldCountdownTime),
             FIELD(lobbyFlybackCountdownTime), FIELD(lobbyTimedoutFlybackCountdownTime),
             FIELD(lobbyFirstSelfMeldCountdownTime), FIELD(lobbySelfMeldCountdownTime),
             FIELD(lobbyTimedoutSelfMeldCountdownTime), FIELD(lobbyInsufficientFanCountdownTime),
             FIELD(lobbyFirstDiscardCountdownTime), FIELD(lobbyDiscardCountdownTime),
             FIELD(lobbyTimedoutDiscardCountdownTime), FIELD(lobbyCheckTablePlayersReadyTime),
             FIELD(lobbyBloodBathReviveCountdownTime), FIELD(lobbyBloodBathAutoModeCountdownTime),
             FIELD(lobbyQuestGroupsContributed), FIELD(lobbyCanCompleteAchievements), FIELD(lobbyEventType),
             FIELD(lobbyFrenzyMillisBeforeClose), FIELD(lobbyMasked), FIELD(privateRoomRounds),
             FIELD(lobbyPreventConsecutiveMatches), FIELD(lobbyJoinDelay), FIELD(privateRoomRoundsKeyCosts),
             FIELD(privateRoomTileSwapsOptions), FIELD(privateRoomCountdownTimeOptions),
             FIELD(privateRoomBaseBetOptions), FIELD(privateRoomInvitationCountdown),
             FIELD(privateRoomNextMatchCountdown), FIELD(privateRoomVisibleCountdown),
             FIELD(privateRoomAbandonRequirement), FIELD(privateRoomBotReadyDelay));

// Members not set here keep their zero, empty, false or null values, among them the ID, the type
// and the tile swap prices. A new lobby therefore has a base of 0 swaps, and `GetMaxTileSwap`
// gives 0 until a base or a price table is set.
Shared<Lobby> Lobby::Create() {
  auto lobby = MakeShared<Lobby>();
  lobby->lobbyPlayerCount = 4;
  lobby->lobbyPlayerInhandTiles = 13;
  lobby->lobbyNum = 1;
  // The field holds the currency's name as text, not the enum value.
  lobby->lobbyChipCurrency = EnumName(CurrencyType::CHIPS);
  lobby->lobbyMinFanToGame = 5;
  lobby->lobbyBaseBet = 1;
  lobby->lobbyBloodBathResignedTax = 0.5;
  lobby->lobbyStaminaCost = 1;
  lobby->lobbyBloodBathReviveGemCost = 1;
  lobby->lobbyDelayWinGemCost = 1;
  lobby->lobbyRevealTilesGemCost = 1;
  // The timers are in milliseconds, so this is 10 seconds. Each timed-out variant below is half of
  // its ordinary timer: melds 10 and 5 seconds, flybacks 8 and 4, discards 20 and 10.
  lobby->lobbyTileSwapCountdownTime = 10'000;
  lobby->lobbyMeldCountdownTime = 10'000;
  lobby->lobbyTimedoutMeldCountdownTime = 5'000;
  lobby->lobbyFlybackCountdownTime = 8'000;
  lobby->lobbyTimedoutFlybackCountdownTime = 4'000;
  lobby->lobbyFirstSelfMeldCountdownTime = 15'000;
  lobby->lobbySelfMeldCountdownTime = 10'000;
  lobby->lobbyTimedoutSelfMeldCountdownTime = 5'000;
  lobby->lobbyInsufficientFanCountdownTime = 2'000;
  lobby->lobbyFirstDiscardCountdownTime = 30'000;
  lobby->lobbyDiscardCountdownTime = 20'000;
  lobby->lobbyTimedoutDiscardCountdownTime = 10'000;
  lobby->lobbyCheckTablePlayersReadyTime = 10'000;
  lobby->lobbyBloodBathReviveCountdownTime = 20'000;
  lobby->lobbyBloodBathAutoModeCountdownTime = 2'000;
  lobby->privateRoomBotReadyDelay = 5'000;
  return lobby;
}

// With a base of 1 and prices {2: 0, 3: 5}, 1 swap costs 0 by the base, 2 cost 0 and 3 cost 5 by
// the table, and 4 give -1. Test for -1 before using the result as a price.
int64_t Lobby::GetTileSwapGemCost(int32_t tileSwaps) const {
  // Without a table any count gives 0, even one above the base, so the limit has to come from
  // `GetMaxTileSwap`.
  if (tileSwaps <= lobbyBaseTileSwap || lobbyTileSwapGemCosts.empty()) return 0;
  return lobbyTileSwapGemCosts.ValueOr(tileSwaps, -1);
}

int32_t Lobby::GetMaxTileSwap() const {
  // Takes the last key listed, not the largest: prices listed as {3: 5, 2: 0} give 2.
  return lobbyTileSwapGemCosts.empty() ? lobbyBaseTileSwap : lobbyTileSwapGemCosts.Keys().back();
}

// With a base of 1 and prices {2: 0, 3: 5, 4: 0} the result is 2: the count 3 ends the search
// before 4 is seen.
int32_t Lobby::GetMaxFreeTileSwap() const {
  int32_t freeSwaps = lobbyBaseTileSwap;
  for (const auto& [tileSwaps, cost] : lobbyTileSwapGemCosts) {
    if (cost != 0) break;
    // Keeps a free entry below the base from lowering the result: a base of 2 with {1: 0} stays 2.
    if (tileSwaps > lobbyBaseTileSwap) freeSwaps = tileSwaps;
  }
  return freeSwaps;
}

}  // namespace tilehaven::model
