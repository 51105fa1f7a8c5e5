// How one step from the server changes the match record.

#include <algorithm>
#include <limits>

#include "base/enum_names.h"
#include "base/format.h"
#include "model/match/match.h"
#include "model/match/response_match_action.h"

namespace tilehaven::model {
namespace {

using Step = response::ResponseMatchAction;

// The two lists must be different ones, because `insert` may not take a range from the vector that
// it changes.
template <class T>
void Append(std::vector<T>& list, const std::vector<T>& more) {
  list.insert(list.end(), more.begin(), more.end());
}

// A score that the server left out is a zero one.
MatchPlayerScore& ScoreOf(MatchPlayer& player) {
  // The new score is stored in the player, so what callers write through the reference stays with
  // the seat.
  if (!player.matchPlayerScore) player.matchPlayerScore = MakeShared<MatchPlayerScore>();
  return *player.matchPlayerScore;
}

// Finds the discard by tile id; when the seat has no such discard, nothing changes. Going through
// `SetTileState` matters, since a tile that is both claimed and denied has to end as
// FADEOFF_DENIED.
void MarkDiscard(MatchPlayer& discarder, int32_t tileID, TileState state) {
  const auto discard = std::ranges::find(discarder.matchPlayerDiscarded, tileID, &Tile::tileID);
  if (discard != discarder.matchPlayerDiscarded.end()) (*discard)->SetTileState(state);
}

// The server highlights the tile of the meld that came from the discarder.
void FadeClaimedDiscard(MatchPlayer& discarder, const MatchMeld& meld) {
  for (const Shared<Tile>& tile : meld.meldTiles) {
    // The meld's tile only supplies the id, and the state is set on the entry in the discarder's
    // own list. The search ends at the first highlighted tile.
    if (tile->HasState(TileState::HIGHLIGHTED)) return MarkDiscard(discarder, tile->tileID, TileState::FADEOFF);
  }
}

void ReplaceMeld(MatchPlayer& player, const Shared<MatchMeld>& meld) {
  // `meldIndex` is a position in the seat's meld list. With two melds, 0 and 1 are accepted, while
  // 2 is refused, as a replacement never lengthens the list.
  if (meld->meldIndex < 0 || meld->meldIndex >= std::ssize(player.matchPlayerMelds)) {
    ThrowMissing(Format("meld {0} of seat {1}", meld->meldIndex, player.matchPlayerSeat));
  }
  player.matchPlayerMelds[meld->meldIndex] = meld;
}

// For the roles that a step need not fill.
Shared<MatchPlayer> FindSeat(const Match& match, int32_t seat) {
  // A negative seat gives null without a lookup, so callers test the result before they use it.
  return seat >= 0 ? match.matchPlayers.ValueOr(seat) : nullptr;
}

// What each seat is told after a win. `blamedSeat` stays empty when no single seat is at fault,
// and `blamed` is then not used.
struct Placements {
  Placement winner;
  Placement others;
  std::optional<int32_t> blamedSeat;
  Placement blamed = Placement::NONE;
};

void ApplyWin(Match& match, MatchPlayer& winner, const Shared<MatchMeld>& meld, const Placements& placements) {
  // In a bloodbath the winner keeps the hand and plays on.
  if (match.matchBloodBath) return;
  // The winning meld takes the place of the whole hand, so the hand is emptied at once and not
  // tile by tile.
  winner.matchPlayerInhand.clear();
  winner.matchPlayerMelds.push_back(meld);
  ScoreOf(winner).matchPlayerPlacement = EnumName(placements.winner);
  // If seat 2 wins on a discard of seat 0, seat 0 becomes DISCARDLOSER and the remaining seats
  // NONDISCARDER.
  for (const auto& [seat, player] : match.matchPlayers) {
    if (player->matchPlayerID == winner.matchPlayerID) continue;
    // An empty optional equals no seat number, so after a self-drawn win everyone but the winner
    // gets `others`.
    const bool blamed = player->matchPlayerSeat == placements.blamedSeat;
    ScoreOf(*player).matchPlayerPlacement = EnumName(blamed ? placements.blamed : placements.others);
  }
}

void ApplyMeld(Match& match, MatchPlayer& actor, const Step& step) {
  const Shared<MatchMeld>& meld = step.responseActionMeld;
  if (!meld) return;
  const int32_t discarderSeat = step.responsePreviousDiscarderSeat;
  const int32_t robbedSeat = step.responseRobbedKongPlayerSeat;
  switch (ParseEnum<MeldCriteria>(meld->meldCriteria)) {
    case MeldCriteria::CHOW:
    case MeldCriteria::PONG:
    case MeldCriteria::KONG:
      // A claimed meld needs a discarder who is at the table. Apart from fading that discard, it
      // is handled like a SELFKONG, hence the fallthrough.
      FadeClaimedDiscard(*match.matchPlayers.At(discarderSeat), *meld);
      [[fallthrough]];
    case MeldCriteria::SELFKONG:
      actor.RemoveFromInhand(meld->meldTiles, meld->meldCriteria);
      actor.matchPlayerMelds.push_back(meld);
      break;
    // The kong grows out of a pong that is already on the table. It takes over that pong's
    // position, so the indexes of the seat's other melds stay valid.
    case MeldCriteria::PONGKONG:
      actor.RemoveFromInhand(meld->meldTiles, meld->meldCriteria);
      ReplaceMeld(actor, meld);
      break;
    case MeldCriteria::WIN:
      ApplyWin(match, actor, meld,
               {Placement::WINNER, Placement::NONDISCARDER, discarderSeat, Placement::DISCARDLOSER});
      // This also runs in a bloodbath, where `ApplyWin` returns early: the claimed tile fades
      // although the winner plays on.
      if (const auto discarder = FindSeat(match, discarderSeat)) FadeClaimedDiscard(*discarder, *meld);
      break;
    case MeldCriteria::SELFWIN:
      ApplyWin(match, actor, meld, {Placement::SELFWINNER, Placement::LOSER});
      break;
    case MeldCriteria::ROBKONGWIN:
      ApplyWin(match, actor, meld,
               {Placement::ROBKONGWINNER, Placement::NONDISCARDER, robbedSeat, Placement::ROBBEDKONGLOSER});
      // The robbed seat does not keep its kong; the meld that the server sends goes into the same
      // position.
      if (const auto robbed = FindSeat(match, robbedSeat)) ReplaceMeld(*robbed, step.responseRobbedKongMeld);
      break;
    default:
      break;
  }
}

void ApplyTileSwap(Match& match, MatchPlayer& actor, const Step& step) {
  actor.matchPlayerTileSwapAvailable = false;
  // The given tiles reach the wall before the taken ones leave it. A tile that is in both lists
  // thus ends in the hand and not in the wall. A list that is absent leaves the seat's earlier
  // record alone, while an empty one overwrites it.
  if (const auto& given = step.responseTileSwapDiscardedTiles) {
    actor.RemoveFromInhand(*given);
    Append(match.matchWallTiles, *given);
    actor.matchPlayerTileSwapDiscardTiles = *given;
  }
  if (const auto& taken = step.responseTileSwapObtainedTiles) {
    RemoveTiles(match.matchWallTiles, *taken);
    actor.AddToInhand(*taken);
    actor.matchPlayerTileSwapObtainedTiles = *taken;
  }
}

void ApplyDiscard(MatchPlayer& actor, const Step& step) {
  // The flag is only raised here. `AdmitActor` has already lowered it for a step that is no
  // time-out.
  if (step.responseTimeoutAction) actor.matchPlayerTimedout = true;
  const Shared<Tile>& tile = step.responseActionDiscardTile;
  if (!tile) ThrowMissing("tile of a discard step");
  // A joker goes to the bonus tiles, so `MarkDiscard`, which searches the discards alone, does not
  // find it later.
  actor.RemoveFromInhand(tile, step.responseActionAction);
  (tile->GetTileType() == TileType::JOKER ? actor.matchPlayerBonus : actor.matchPlayerDiscarded).push_back(tile);
}

// The acting seat. One that answered for itself is no longer timed out.
MatchPlayer& AdmitActor(Match& match, const Step& step) {
  MatchPlayer& actor = *match.matchPlayers.At(step.responseActionPlayerSeat);
  if (!step.responseTimeoutAction) actor.matchPlayerTimedout = false;
  return actor;
}

void ApplyAction(Match& match, const Step& step) {
  // Without an actor, the time-out flags and the hand counts stay as they were.
  if (step.responseActionPlayerSeat < 0) return;
  MatchPlayer& actor = AdmitActor(match, step);
  switch (ParseEnum<MatchAction>(step.responseActionAction)) {
    case MatchAction::TILESWAP:
      ApplyTileSwap(match, actor, step);
      break;
    case MatchAction::MELD:
    case MatchAction::TIMEOUT_MELD:
      ApplyMeld(match, actor, step);
      break;
    case MatchAction::DISCARD:
    case MatchAction::TIMEOUT_DISCARD:
      ApplyDiscard(actor, step);
      break;
    // Other actions, such as CANCEL, move no tiles, but the time-out flag and the hand count are
    // still brought up to date.
    default:
      break;
  }
  // The count comes from the step and is not worked out from the tiles in the list.
  actor.matchPlayerRemainingInhand = step.responseActionPlayerRemainingInhand;
}

void FinishTileSwap(Match& match, const Step& step) {
  if (!step.responseFinalizeTileSwap) return;
  for (const auto& [seat, finish] : *step.responseFinalizeTileSwap) {
    MatchPlayer& player = *match.matchPlayers.At(seat);
    player.matchPlayerTileSwapAvailable = false;
    // The bonus tiles are taken out of both the hand and the wall before they are laid out, so
    // that none is held twice. `RemoveTiles` passes over ids that it does not find.
    player.RemoveFromInhand(finish->bonusTiles);
    RemoveTiles(match.matchWallTiles, finish->bonusTiles);
    Append(player.matchPlayerBonus, finish->bonusTiles);
    RemoveTiles(match.matchWallTiles, finish->inhandTiles);
    player.AddToInhand(finish->inhandTiles);
  }
}

void ApplyDraw(Match& match, const Step& step) {
  if (step.responseDrawtilePlayerSeat < 0) return;
  MatchPlayer& drawer = *match.matchPlayers.At(step.responseDrawtilePlayerSeat);
  // A seat can draw without the step showing the tile; the counts below are set all the same.
  if (step.responseDrawtileDrawnTile) drawer.AddToInhand(step.responseDrawtileDrawnTile, "DRAWTILE");
  Append(drawer.matchPlayerBonus, step.responseDrawtileBonusTiles);
  if (step.responseFlybackMeld) ReplaceMeld(drawer, step.responseFlybackMeld);
  // When one seat both acts and draws in a step, this later count replaces the one that
  // `ApplyAction` set.
  drawer.matchPlayerRemainingInhand = step.responseDrawtilePlayerRemainingInhand;
  drawer.matchPlayerBonusFan = step.responseDrawtilePlayerBonusFan;
}

void PayKongs(Match& match, const Step& step) {
  for (const Shared<MatchKong>& kong : step.responseKongs) {
    // Payouts add up: a seat with 300 from one kong and -100 from the next gains 200 in its kong
    // winnings and in its total.
    for (const auto& [seat, amount] : kong->kongPayouts) ScoreOf(*match.matchPlayers.At(seat)).AddKongWinnings(amount);
    match.matchKongs.push_back(kong);
  }
}

void DenyDelayedWin(Match& match, const Step& step) {
  // Both the seat and the tile are needed to find the discard, so a step that lacks either denies
  // nothing.
  if (step.responseDelayWinDiscarderSeat < 0 || !step.responseDelayWinTile) return;
  MarkDiscard(*match.matchPlayers.At(step.responseDelayWinDiscarderSeat), step.responseDelayWinTile->tileID,
              TileState::DENIED);
}

// The seat's earlier prompts have been cleared. A null among the prompts is none, and is not kept for every reader of
// the list to trip on.
void OfferPrompts(MatchPlayer& player, const Step::MatchPlayerUpdate& update) {
  PromptList prompts = update.matchActionPrompts.value_or(PromptList());
  std::erase_if(prompts, [](const auto& prompt) { return !prompt; });
  // `std::move` is only a cast here. The key is read from the first prompt before the assignment
  // empties the list, and one key is enough because the prompts share an action.
  if (!prompts.empty()) player.matchPlayerActionPrompts[prompts.front()->promptAction] = std::move(prompts);
  // Absent hints leave the earlier ones standing. The suits and dates further down are copied as
  // they come, so an absent date clears the old deadline.
  if (update.hintss) player.matchPlayerHintss = *update.hintss;
  if (update.hintSuitsRemaining) player.matchPlayerHintSuitsRemaining = *update.hintSuitsRemaining;
  player.matchPlayerExceededSuits = update.exceededSuits;
  player.matchPlayerTimeoutDate = update.timeoutDate;
  player.matchPlayerMaxDiscardTimeoutDate = update.maxDiscardTimeoutDate;
}

void ApplyBloodBath(MatchPlayer& player, const Step::MatchPlayerUpdate& update) {
  if (update.bloodBathWinPrompt) player.matchPlayerBloodBathWinPrompts.push_back(update.bloodBathWinPrompt);
  // A winning tile also switches the seat to auto mode, and nothing in this function switches it
  // back.
  if (update.bloodBathWinningTile) {
    player.matchPlayerBloodBathWinningTiles.push_back(update.bloodBathWinningTile);
    player.matchPlayerBloodBathAutoMode = true;
  }
  // The test for zero keeps `ScoreOf` from creating a score for a seat that won or lost nothing.
  if (update.bloodBathWinnings != 0) ScoreOf(player).AddFanWinnings(update.bloodBathWinnings);
  player.AddBloodMeter(update.bloodBathBloodIncrement, std::numeric_limits<int32_t>::max());
  if (update.bloodBathResigned) player.matchPlayerBloodBathResigned = true;
}

void UpdateSeats(Match& match, const Step& step) {
  for (const auto& [seat, player] : match.matchPlayers) {
    // Every seat is cleared, even one without an update, so no prompt outlives its step. It has to
    // come before `OfferPrompts`, or the new prompts would go too.
    player->ClearAllPrompts();
    if (const auto update = step.responseMatchPlayerUpdates.ValueOr(player->matchPlayerSeat)) {
      OfferPrompts(*player, *update);
      ApplyBloodBath(*player, *update);
    }
  }
}

}  // namespace

void Match::UpdateMatch(const Shared<Step>& step) {
  if (!step) return;
  // The seat's claim lost to another's. Nothing happened at the table, so the history does not keep it.
  if (step->responseActionAction == EnumName(Action::LOWER_PRIORITY)) return AdmitActor(*this, *step).ClearAllPrompts();

  // The order counts. The action changes hands and discards before the draw adds to them, and a
  // discard faded by a claim must be in place before a denied win is merged into its state.
  ApplyAction(*this, *step);
  FinishTileSwap(*this, *step);
  ApplyDraw(*this, *step);
  PayKongs(*this, *step);
  DenyDelayedWin(*this, *step);
  matchRemainingWallTiles = step->responseMatchRemainingWallTiles;
  matchKongMultiplier = step->responseMatchKongMultiplier;
  UpdateSeats(*this, *step);
  matchDelayWinAnimationDate = step->responseDelayWinAnimationDate;
  // The history holds the same step object as the caller, not a copy. It is added last, so a step
  // that throws on the way is not recorded.
  matchActions.push_back(step);
}

}  // namespace tilehaven::model
