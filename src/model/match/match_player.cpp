/*
 * Keeps one seat's hand, blood meter and prompts, and writes its tiles out as text. Additions and
 * removals of hand tiles go through `ChangeHand`, which makes the change and, when the log switch
 * is on, records the hand on both sides of it. Sorting depends on two values that must agree: the
 * tiles in `matchPlayerInhand` and the count in `matchPlayerRemainingInhand`, which decides
 * whether the last tile is an extra one. Set that count before sorting or logging, or the drawn
 * tile may be sorted in among the others.
 */
#include "model/match/match_player.h"

#include <algorithm>
#include <atomic>

#include "base/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "base/run_state.h"
#include "model/player/player.h"
#include "model/util/saturate.h"

namespace tilehaven::model {
namespace {

// Held once per run and shared by all seats, not kept in each seat. It is atomic so that one
// thread may flip it while another changes a hand.
struct HandLogSwitch {
  std::atomic<bool> on = false;
};

// Makes a change to the seat's hand, and logs the hand before and after it when the switch is on.
void ChangeHand(MatchPlayer& seat, std::string_view title, std::string_view verb, auto describe, auto change,
                std::string_view ending = "\n") {
  // With the switch off, `describe` is not called and the hand is not sorted, so the order of the
  // tiles can differ between a logged and an unlogged run.
  if (!PerRun<HandLogSwitch>().on) return change();
  // This text has to be finished before the change, since it shows the old hand. Building it sorts
  // the hand, so an unknown suit throws here and the change is not made.
  const std::string before = Format("MatchPlayerInhand log: {0}\nMatchPlayer [{1}] {2}\nHand before {3}: {4}\n", title,
                                    seat.matchPlayerSeat, describe(), verb, seat.GetInHandTilesString());
  change();
  log::Info("{0}Hand after {1} : {2}{3}", before, verb, seat.GetInHandTilesString(), ending);
}

}  // namespace

DEFINE_CLASS(MatchPlayer, "com.qrv.mahjong.game.model.MatchPlayer", FIELD(matchPlayerID), FIELD(matchPlayerSeat),
             FIELD(matchPlayerChipBoost), FIELD(matchPlayerTileSwap), FIELD(matchPlayerInsurance),
             FIELD(matchPlayerAttemptingPromotionalExam), FIELD(matchPlayerRetryingPromotionalExam),
             FIELD(matchPlayerParticipatingEvents), FIELD(matchPlayerBoss), FIELD(matchPlayerWind),
             FIELD(matchPlayerName), FIELD(matchPlayerAvatar), FIELD(matchPlayerAvatarLevel),
             FIELD(matchPlayerEquippedBorder), FIELD(matchPlayerEquippedBorderLevel),
             FIELD(matchPlayerEquippedFrameBacking), FIELD(matchPlayerEquippedFrameBackingLevel),
             FIELD(matchPlayerEquippedTitles), FIELD(matchPlayerChips), FIELD(matchPlayerLobbyChips),
             FIELD(matchPlayerLevel), FIELD(matchPlayerRating), FIELD(matchPlayerRank), FIELD(matchPlayerRankByChips),
             FIELD(matchPlayerHighestRankLobby), FIELD(matchPlayerCanGainRating), FIELD(matchPlayerSelectedEffects),
             FIELD(matchPlayerFrenzy), FIELD(matchPlayerTimedout), FIELD(matchPlayerStartingTiles),
             FIELD(matchPlayerRemainingInhand), FIELD(matchPlayerInhand), FIELD(matchPlayerBonus),
             FIELD(matchPlayerMelds), FIELD(matchPlayerDiscarded), FIELD(matchPlayerActionPrompts),
             FIELD(matchPlayerShowHints), FIELD(matchPlayerTournamentRank), FIELD(matchPlayerTournamentScore),
             FIELD(matchPlayerHintss), FIELD(matchPlayerHintSuitsRemaining), FIELD(matchPlayerExceededSuits),
             FIELD(matchPlayerTimeoutDate), FIELD(matchPlayerMaxDiscardTimeoutDate),
             FIELD(matchPlayerTileSwapAvailable), FIELD(matchPlayerTileSwapDiscardTiles),
             FIELD(matchPlayerTileSwapObtainedTiles), FIELD(matchPlayerDelayWin), FIELD(matchPlayerPendingDelayWin),
             FIELD(matchPlayerBonusFan), FIELD(matchPlayerScore), FIELD(matchPlayerRevealTiles),
             FIELD(matchPlayerKongsMade), FIELD(matchPlayerPendingBloodBathPrompt),
             FIELD(matchPlayerBloodBathWinPrompts), FIELD(matchPlayerRecentBloodBathWin),
             FIELD(matchPlayerBloodBathWinningTiles), FIELD(matchPlayerBloodBathBloodMeter),
             FIELD(matchPlayerBloodBathAutoMode), FIELD(matchPlayerBloodBathRevives),
             FIELD(matchPlayerBloodBathResigned));

// Copies only what the badge shows. The player id, chips and rating keep their initial values, and
// the seat stays -1.
MatchPlayer::MatchPlayer(const Player& player, const Shared<GameConfig>& config) {
  SetDefaults();
  matchPlayerName = player.playerName;
  matchPlayerRank = player.playerRank;
  matchPlayerAvatar = player.playerAvatar;
  // An avatar missing from the player's map counts as level 1, and so does a border below.
  matchPlayerAvatarLevel = player.playerAvatars.ValueOr(player.playerAvatar, 1);
  matchPlayerEquippedBorder = player.playerEquippedBorder;
  matchPlayerEquippedBorderLevel = player.playerBorders.ValueOr(player.playerEquippedBorder, 1);
  matchPlayerEquippedFrameBacking = player.playerEquippedFrameBacking;
  matchPlayerEquippedFrameBackingLevel = player.GetEquippedFrameBackingLevel();
  matchPlayerEquippedTitles = player.GetEquippedTitleLevels(config);
}

Shared<MatchPlayer> MatchPlayer::Create() {
  auto seat = MakeShared<MatchPlayer>();
  seat->SetDefaults();
  return seat;
}

// Shared by `Create` and the badge constructor. The default constructor does not call it, so a
// seat made that way starts with seat 0, rank 0 and no score object.
void MatchPlayer::SetDefaults() {
  matchPlayerSeat = -1;
  matchPlayerRank = Player::STARTING_RANK;
  matchPlayerRankByChips = Player::STARTING_RANK;
  matchPlayerShowHints = true;
  matchPlayerTournamentRank = -1;
  matchPlayerTournamentScore = -1;
  matchPlayerScore = MakeShared<MatchPlayerScore>();
}

void MatchPlayer::SetShowDebugLog(bool show) { PerRun<HandLogSwitch>().on = show; }

void MatchPlayer::AddToInhand(Shared<Tile> tile, std::string_view logTitle) {
  ChangeHand(
      *this, logTitle, "add", [&] { return "AddToInhand tile: " + tile->GetSuitNumString(); },
      [&] { matchPlayerInhand.push_back(tile); });
}

// The list is taken by value, so even a seat's own hand can be passed: inserting a vector's own
// range into itself would be undefined.
void MatchPlayer::AddToInhand(TileList tiles, std::string_view logTitle) {
  ChangeHand(
      *this, logTitle, "add", [&] { return "AddToInhand tiles: [" + DescribeTiles(tiles) + "]"; },
      [&] { matchPlayerInhand.insert(matchPlayerInhand.end(), tiles.begin(), tiles.end()); });
}

int32_t MatchPlayer::RemoveFromInhand(Shared<Tile> tile, std::string_view logTitle) {
  // `ChangeHand` returns nothing, so the count comes out through this captured variable.
  int32_t removed = 0;
  ChangeHand(
      *this, logTitle, "remove", [&] { return "RemoveFromInHand tile: " + tile->GetSuitNumString(); },
      [&] { removed = RemoveTiles(matchPlayerInhand, {tile}); });
  return removed;
}

int32_t MatchPlayer::RemoveFromInhand(const TileList& tiles, std::string_view logTitle) {
  int32_t removed = 0;
  ChangeHand(
      *this, logTitle, "remove", [&] { return "RemoveFromInHand tiles: " + DescribeTiles(tiles); },
      [&] { removed = RemoveTiles(matchPlayerInhand, tiles); }, "");
  return removed;
}

// The tiles come back in the order of the hand, not of `tileIDs`. Ids that are not in the hand are
// skipped, and an id given twice does not yield its tile twice.
TileList MatchPlayer::FindTilesInHand(const std::vector<int32_t>& tileIDs) const {
  TileList found;
  for (const Shared<Tile>& tile : matchPlayerInhand) {
    if (std::ranges::find(tileIDs, tile->tileID) != tileIDs.end()) found.push_back(tile);
  }
  return found;
}

// Complete sets take three tiles each, so they do not alter the remainder: 13 tiles leave 1, and
// 14 leave 2, as do 11, 8, 5 and 2. The count is used instead of the list so that this also works
// for a hidden hand.
bool MatchPlayer::HasExtraTile() const { return matchPlayerRemainingInhand % 3 == 2; }

Shared<Tile> MatchPlayer::GetExtraTile() const {
  // The count can report an extra tile while the list is empty, as for a hidden hand, so the list
  // is checked before its last tile is read.
  return HasExtraTile() && !matchPlayerInhand.empty() ? matchPlayerInhand.back() : nullptr;
}

int32_t MatchPlayer::GetSortingHandSize() const {
  return static_cast<int32_t>(matchPlayerInhand.size()) - (HasExtraTile() ? 1 : 0);
}

const TileList& MatchPlayer::GetSortedHand() {
  // An empty hand must leave here: if the count reports an extra tile, the sorting size would be 0
  // - 1 = -1 and the sort range would end before its start.
  if (matchPlayerInhand.empty()) return matchPlayerInhand;
  // A sort that is cut short by an error would lose tiles, so it works on a copy.
  TileList sorted = matchPlayerInhand;
  // Only the tiles before the extra one are sorted: 14 tiles with an extra one sort the first 13.
  // Being stable, the sort leaves equal tiles in their present order, so repeated calls do not
  // shuffle them.
  std::stable_sort(sorted.begin(), sorted.begin() + GetSortingHandSize(), TileComparer());
  std::ranges::move(sorted, matchPlayerInhand.begin());
  // This refers to the hand itself, not to a copy, so later changes to the hand show through it.
  return matchPlayerInhand;
}

// The cap applies to the sum, and the return value is what really changed: a meter of 90 with 20
// added and a maximum of 100 becomes 100 and returns 10. There is no floor at zero, so 5 with -8
// becomes -3 and returns -8.
int32_t MatchPlayer::AddBloodMeter(int32_t blood, int32_t maximum) {
  const WideInt before = matchPlayerBloodBathBloodMeter;
  matchPlayerBloodBathBloodMeter = std::min(Saturate<int32_t>(before + blood), maximum);
  return Saturate<int32_t>(matchPlayerBloodBathBloodMeter - before);
}

// A resigned seat does not count as empty, whatever its meter says, so
// `Match::HasBloodBathEmptyBloodMeter` passes over it.
bool MatchPlayer::IsBloodBathEmptyBloodMeter() const {
  return matchPlayerBloodBathBloodMeter <= 0 && !matchPlayerBloodBathResigned;
}

// The blood bath prompts, both the pending one and the wins, are kept, as is
// `matchPlayerShowHints`.
void MatchPlayer::ClearAllPrompts() {
  matchPlayerActionPrompts.clear();
  matchPlayerHintss.clear();
  matchPlayerHintSuitsRemaining.clear();
  matchPlayerExceededSuits.clear();
  matchPlayerTimeoutDate.reset();
  matchPlayerMaxDiscardTimeoutDate.reset();
}

std::string MatchPlayer::GetInHandTilesString() { return DescribeTiles(GetSortedHand()); }

std::string MatchPlayer::GetStartingTilesString() const { return DescribeTiles(matchPlayerStartingTiles); }

std::string MatchPlayer::GetBonusTilesString() const { return DescribeTiles(matchPlayerBonus); }

// Not const, because showing the hand sorts it; with `hand` false the seat is left unchanged.
std::string MatchPlayer::GetMatchPlayerTilesString(bool discard, bool bonus, bool meld, bool hand) {
  std::string text = "LogMatchPlayerTiles: ";
  if (discard) text += "discard:{" + DescribeTiles(matchPlayerDiscarded) + "} ";
  if (bonus) text += "bonus[" + std::to_string(matchPlayerBonusFan) + "]:{" + GetBonusTilesString() + "} ";
  if (meld) {
    text += "meld:{";
    for (const Shared<MatchMeld>& each : matchPlayerMelds) text += each->GetMatchMeldString();
    text += "} ";
  }
  if (hand) text += "hand:{" + GetInHandTilesString() + " }";
  return text;
}

}  // namespace tilehaven::model
