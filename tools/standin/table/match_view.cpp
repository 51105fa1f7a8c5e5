/*
 * Turns the server's state into the records that are sent, and cuts those down to what one seat
 * may see. Describe builds the complete match on a copy of the heading, and SeenFrom makes a
 * hidden copy of that result. Steps go the same way: Restate adds a seat's open question to a
 * step, and SeenBy copies the step without the others' secrets. The records are shared pointers,
 * so each level that is to change is copied first, and what lies deeper must only be read. A
 * question needs its opening time before it can be described.
 */
#include "standin/table/match_view.h"

#include <algorithm>

#include "model/match/match.h"
#include "model/match/match_player.h"

namespace tilehaven::standin {
namespace {

using model::MatchPlayer;
using model::PromptList;
using model::TileState;

PromptList Prompts(const Question& question) {
  PromptList prompts;
  for (const Offer& offer : question.offers) prompts.push_back(offer.prompt);
  return prompts;
}

// Whose turn it is, everyone may know; that a seat could claim a tile, nobody.
std::optional<DateTime> EndOfTurn(const MatchState& state, const Question& question) {
  const bool ownTurn = state.phase == Phase::OwnMeld || state.phase == Phase::Discard;
  return ownTurn ? std::optional(question.Due()) : std::nullopt;
}

// The others watch a seat decide whether to revive.
bool IsPublic(const PromptList& prompts) { return prompts.at(0)->promptAction == EnumName(Action::REVIVE); }

void DescribeSeat(const MatchState& state, const Seat& seat, TileRecords& tiles, MeldRecords& melds,
                  MatchPlayer& record) {
  record.matchPlayerStartingTiles = tiles.Of(seat.dealt);
  record.matchPlayerInhand = tiles.Of(seat.hand);
  record.matchPlayerRemainingInhand = static_cast<int32_t>(seat.hand.size());
  record.matchPlayerBonus = tiles.Of(seat.bonus);
  record.matchPlayerBonusFan = seat.BonusFan();
  // Melds and discards are appended, so the heading's records must come with both lists empty.
  for (const Meld& meld : seat.melds) record.matchPlayerMelds.push_back(melds.Of(meld));
  for (const TileId tile : seat.discards) {
    record.matchPlayerDiscarded.push_back(
        tiles.Of(tile, Holds(seat.faded, tile) ? TileState::FADEOFF : TileState::REGULAR));
  }
  record.matchPlayerTimedout = seat.timedOut;
  record.matchPlayerScore = MakeShared<model::MatchPlayerScore>(seat.score);
  record.matchPlayerTileSwapAvailable = state.phase == Phase::Swap && seat.question;
  record.matchPlayerTileSwapDiscardTiles = tiles.Of(seat.swappedOut);
  record.matchPlayerTileSwapObtainedTiles = tiles.Of(seat.swappedIn);
  record.matchPlayerBloodBathBloodMeter = seat.blood;
  record.matchPlayerBloodBathResigned = seat.resigned;
  record.matchPlayerBloodBathAutoMode = seat.IsAutomatic();
  record.matchPlayerBloodBathWinningTiles = tiles.Of(seat.winningTiles);
  record.matchPlayerBloodBathWinPrompts = seat.wins;
  if (!seat.question) return;
  const Question& question = *seat.question;
  // All prompts go under the first offer's action: a question of FLYBACK and CANCEL is filed under
  // FLYBACK alone. A question must have at least one offer.
  record.matchPlayerActionPrompts[EnumName(question.offers.at(0).action)] = Prompts(question);
  record.matchPlayerHintss = question.hints.fanByDiscard;
  record.matchPlayerHintSuitsRemaining = question.hints.unseen;
  record.matchPlayerTimeoutDate = question.Due();
  record.matchPlayerMaxDiscardTimeoutDate = EndOfTurn(state, question);
}

void HideSeat(MatchPlayer& record, bool revealed) {
  // The number of tiles in hand stays visible even when the tiles go.
  if (!revealed) record.matchPlayerInhand.clear();
  record.matchPlayerStartingTiles.clear();
  record.matchPlayerTileSwapDiscardTiles.clear();
  record.matchPlayerTileSwapObtainedTiles.clear();
  record.matchPlayerHintss.clear();
  record.matchPlayerHintSuitsRemaining.clear();
  auto& prompts = record.matchPlayerActionPrompts;
  // The empty test has to come first, as there is no first entry to look at otherwise. Prompts and
  // time limit go together, since a limit on its own would show that the seat has a choice.
  // matchPlayerMaxDiscardTimeoutDate can stay: it is set only in the seat's own turn.
  if (prompts.empty() || IsPublic(prompts.begin()->second)) return;
  prompts.clear();
  record.matchPlayerTimeoutDate.reset();
}

// Takes the update by value, so the whole one that the step holds is not touched.
Shared<Step::MatchPlayerUpdate> SeenByOthers(Step::MatchPlayerUpdate update) {
  update.hintss.reset();
  update.hintSuitsRemaining.reset();
  if (update.matchActionPrompts && !IsPublic(*update.matchActionPrompts)) {
    update.matchActionPrompts.reset();
    update.timeoutDate.reset();
  }
  return MakeShared<Step::MatchPlayerUpdate>(std::move(update));
}

}  // namespace

Shared<model::MatchMeld> Record(const Meld& meld) {
  model::TileList tiles;
  for (const LaidTile& tile : meld.tiles) {
    tiles.push_back(Record(tile.id, tile.highlighted ? TileState::HIGHLIGHTED : TileState::REGULAR));
    if (IsJoker(tile.id)) tiles.back()->jokerSuit = EnumName(tile.playsAs);
  }
  return MakeShared<model::MatchMeld>(meld.index, meld.kind, std::move(tiles));
}

void Restate(const MatchState& state, int seat, Step& step) {
  const std::optional<Question>& question = state.seats.at(seat).question;
  if (!question) return;
  // Reached only with a question, since looking the seat up here adds an entry for it.
  auto& update = step.responseMatchPlayerUpdates[seat];
  if (!update) update = MakeShared<Step::MatchPlayerUpdate>();
  update->matchActionPrompts = Prompts(*question);
  update->hintss = question->hints.fanByDiscard;
  update->hintSuitsRemaining = question->hints.unseen;
  update->timeoutDate = question->Due();
  update->maxDiscardTimeoutDate = EndOfTurn(state, *question);
}

Shared<model::MatchMeld> MeldRecords::Of(const Meld& meld) {
  // Melds are compared by kind, index and tiles. A pong that grows to a kong gets a new record,
  // and if that kong is robbed, an earlier record of the pong is found again.
  const auto found = std::ranges::find(made, meld, &std::pair<Meld, Shared<model::MatchMeld>>::first);
  if (found != made.end()) return found->second;
  return made.emplace_back(meld, Record(meld)).second;
}

Shared<model::Match> Describe(const MatchState& state, const model::Match& heading, TileRecords& tiles,
                              MeldRecords& melds) {
  const auto match = MakeShared<model::Match>(heading);
  match->matchEndDate = state.endDate;
  match->matchRemainingWallTiles = static_cast<int32_t>(state.wall.size());
  match->matchWallTiles = tiles.Of(state.wall);
  match->matchKongMultiplier = state.multiplier;
  match->matchKongs = state.kongs;
  match->matchActions = state.steps;
  match->matchWinPrompt = state.win;
  for (auto& [seat, record] : match->matchPlayers) {
    // The copied map still points at the heading's own player records, so each is replaced by a
    // copy before it is written to.
    record = MakeShared<MatchPlayer>(*record);
    DescribeSeat(state, state.seats.at(seat), tiles, melds, *record);
  }
  return match;
}

Shared<Step> SeenBy(const Step& step, int seat) {
  const auto seen = MakeShared<Step>(step);
  // The drawer and the actor are tested apart, because a discard and the next seat's draw can
  // share one step.
  if (step.responseDrawtilePlayerSeat != seat) seen->responseDrawtileDrawnTile = nullptr;
  if (step.responseActionPlayerSeat != seat) {
    seen->responseTileSwapDiscardedTiles.reset();
    seen->responseTileSwapObtainedTiles.reset();
  }
  if (seen->responseFinalizeTileSwap) {
    for (auto& [other, finish] : *seen->responseFinalizeTileSwap) {
      // A new record with the bonus tiles alone, which leaves out the replacements.
      if (other != seat) finish = MakeShared<Step::FinalizeTileSwap>(Step::FinalizeTileSwap{finish->bonusTiles});
    }
  }
  seen->responseMatchPlayerUpdates.clear();
  for (const auto& [other, whole] : step.responseMatchPlayerUpdates) {
    const auto update = other == seat ? whole : SeenByOthers(*whole);
    // An update with nothing left is dropped; an empty one would tell the others that the seat had
    // been asked.
    if (update->HasUpdate()) seen->responseMatchPlayerUpdates[other] = update;
  }
  return seen;
}

Shared<model::Match> SeenFrom(const model::Match& match, int seat, bool revealed, std::vector<Shared<Step>> steps) {
  const auto seen = Detach(match);
  MatchPlayer& own = *seen->matchPlayers.At(seat);
  own.matchPlayerRevealTiles = revealed;
  // Of the wall, the seat sees just the tiles that it gave back in the swap.
  seen->matchWallTiles = own.matchPlayerTileSwapDiscardTiles;
  seen->matchActions = std::move(steps);
  for (const auto& [other, record] : seen->matchPlayers) {
    if (other != seat) HideSeat(*record, revealed);
  }
  return seen;
}

Shared<model::Match> Detach(const model::Match& match) {
  const auto copy = MakeShared<model::Match>(match);
  for (auto& [seat, record] : copy->matchPlayers) record = MakeShared<MatchPlayer>(*record);
  return copy;
}

}  // namespace tilehaven::standin
