// How one step of the match is shown: which of the table's routines run for it, and in what order.
#include <algorithm>

#include "core/session/network_controller.h"
#include "match/driver/game_network.h"
#include "match/driver/nulls_passed_over.h"
#include "match/input/discard_tile_handler.h"
#include "match/input/tile_swap_handler.h"
#include "match/seats/participant_manager.h"
#include "match/steps/game_controller.h"
#include "match/steps/step_helpers.h"
#include "match/tiles/tile.h"
#include "match/tiles/tile_list.h"
#include "match/tiles/tile_row.h"
#include "model/match/response_match_action.h"

namespace tilehaven::match {
namespace {

using engine::Routine;
using engine::Seconds;
using model::MatchAction;
using model::MeldCriteria;

// Empty for a step without an action.
std::optional<MatchAction> KindOf(const GameNetwork::Step& step) {
  // The kind is parsed again at each call, from the action's name in the step. The callers compare
  // the optional directly with a kind, so an empty one equals none of them.
  return TryParseEnum<MatchAction>(step->responseActionAction);
}

// While tiles are being swapped, the hands on the table lag behind the record.
bool IsPartOfTileSwap(const GameNetwork::Step& step) {
  // A negative seat means that no single player acted, and the kind looked for is then the
  // timeout. For seat 2, say, only TILESWAP counts, and a TIMEOUT_TILESWAP that names a seat does
  // not.
  return KindOf(step) == (step->responseActionPlayerSeat < 0 ? MatchAction::TIMEOUT_TILESWAP : MatchAction::TILESWAP);
}

// Returns the tile object from the previous discarder's own pile, not the copy in the meld,
// because that is what the table's routines are handed as the claimed tile. The two are matched by
// suit and number. Null when the meld has no highlighted tile or the pile has no match, which
// `ShowMeld` must handle.
Shared<model::Tile> FindClaimedDiscard(const model::Match& match, const GameNetwork::Step& step) {
  for (const Shared<model::Tile>& tile : step->responseActionMeld->meldTiles) {
    if (!tile->HasState(model::TileState::HIGHLIGHTED)) continue;
    for (const auto& discard : match.matchPlayers.At(step->responsePreviousDiscarderSeat)->matchPlayerDiscarded) {
      if (discard->tileSuit == tile->tileSuit && discard->tileNum == tile->tileNum) return discard;
    }
  }
  return nullptr;
}

// When the time runs out the server chooses, and may take as many tiles as the player had picked, but others.
bool AreSwappedIn(const GameNetwork::Step& step, const Tiles& selected) {
  const std::optional<model::TileList>& swapped = step->responseTileSwapDiscardedTiles;
  // The count is compared first, and the tiles only if the step lists them. If the step says 3 and
  // the player had picked 2, the answer is false and `ShowTileSwap` fills the selection anew.
  // Without a list, an equal count is enough.
  return std::ssize(selected) == step->responseTilesSwapped &&
         (!swapped || TileManagerVerification::VerifyList(*swapped, selected));
}

// Reads the winning tiles from the step's updates by seat. Seats whose update brings none are
// passed over.
void ShowWinningTilesOfDiscard(const GameNetwork::Step& step) {
  const Shared<model::Tile> discard = step->responseActionDiscardTile;
  for (const auto& [seat, update] : step->responseMatchPlayerUpdates) {
    if (!update->bloodBathWinningTile) continue;
    const Handle<Participant> winner = SeatView(seat);
    // Compared by id, not by suit and number: only a winning tile that is this very discard
    // concerns the discarded object.
    if (update->bloodBathWinningTile->tileID == discard->tileID) GreyIfFadedOff(*winner, *discard);
    winner->SpawnBloodBathWinningTile(update->bloodBathWinningTile, true);
  }
}

}  // namespace

// Takes one step from the record to the table. The record is updated first, because the routines
// that show the step read `match` as well as the step itself. `matchAnimationOngoing` is cleared
// last, after everything that is awaited here.
Routine GameNetwork::UpdateResponseMatchAction(Step action, bool matchEnd, bool isReplay) {
  if (action) PassOverNulls(*action);
  DebugLog("GameNetwork.ResponseMatchAction - start [{0}] - kong multiplier:{1} Is matchEnd: {2}",
           action->responseSequence, match->matchKongMultiplier, matchEnd);
  // A live match's end has brought the final record with it.
  if (!matchEnd || isReplay) match->UpdateMatch(action);
  UpdateNextExpectedResponseTime(false, isReplay);

  const Handle<GameController> controller = GameController::Instance();
  co_await StartRoutine(controller->HidePlayerOptionsAndPrompts());
  // Such a step shows nothing of its own. It skips `ShowStep` altogether, and with it any draw,
  // swap end or prompt.
  if (KindOf(action) == MatchAction::LOWER_PRIORITY) {
    co_await StartRoutine(controller->HidePlayerTimerBar());
  } else {
    co_await ShowStep(action, matchEnd, isReplay);
  }

  // No check is made once the match has an end date, nor in the middle of a tile swap. The step
  // that ends the swap is checked again, since `ShowTileSwapEnd` has waited for all the seats by
  // then.
  const bool checkable = !match->matchEndDate && (!IsPartOfTileSwap(action) || action->responseFinalizeTileSwap);
  // The check runs only when `checkable` holds, as `&&` stops before it otherwise. When it fails,
  // the match state is requested from the server, without force.
  if (checkable && !controller->RunFullCheck()) RequestResyncMatchState(match->_id, false);
  DebugLog("GameNetwork.ResponseMatchAction - end [{0}] - kong multiplier: {1} - tiles: {2}", action->responseSequence,
           match->matchKongMultiplier, action->responseMatchRemainingWallTiles);
  matchAnimationOngoing = false;
}

// Shows the parts of a step in a fixed order: timeouts, what the acting player did, the end of the
// tile swap, the draw, and the prompts for what comes next. One step may carry several of these,
// for example a discard by one seat and the draw of another.
Routine GameNetwork::ShowStep(Step action, bool matchEnd, bool isReplay) {
  const Handle<GameController> controller = GameController::Instance();
  OrderedMap<int32_t, bool> timedOut;
  // Stays at -1 when nobody holds an extra tile, and the turn indicator is then left as it is.
  int extraTileSeat = -1;
  for (const Shared<model::MatchPlayer>& player : match->matchPlayers.Values()) {
    timedOut[player->matchPlayerSeat] = player->matchPlayerTimedout;
    if (player->HasExtraTile()) extraTileSeat = player->matchPlayerSeat;
    if (player->matchPlayerSeat == MyServerSeatID && !player->matchPlayerTimeoutDate) {
      co_await StartRoutine(controller->HidePlayerTimerBar());
    }
  }
  co_await StartRoutine(controller->UpdatePlayersTimeout(timedOut));

  // With a seat, `ShowAction` picks the routine by kind. Without one, only a resignation by
  // timeout has something to show at this point.
  if (action->responseActionPlayerSeat >= 0) {
    co_await ShowAction(action);
  } else if (KindOf(action) == MatchAction::TIMEOUT_RESIGN) {
    co_await ShowBloodBath(action);
  }
  // Must follow `ShowAction`: the step that ends the phase may itself start a seat's swap, and
  // that swap has to be on its counter before the wait begins.
  if (action->responseFinalizeTileSwap) co_await ShowTileSwapEnd(action);

  const bool draws = action->responseDrawtilePlayerSeat >= 0;
  if (draws) {
    // A socket that is being rebuilt knows only the device's clock, by which the date may be an hour away.
    const std::optional<DateTime> date = action->responseDrawtileDelayDate;
    if (const auto session = core::NetworkController::Instance(); date && session->IsConnectedAndAuthorized()) {
      // The wait is the draw date less the server's present time, so a date 3 seconds ahead delays
      // the draw by 3 seconds. Without a date or an authorized connection there is no such wait.
      co_await Seconds((*date - session->GetServerTime()).TotalSeconds());
    }
    // Resumed after the wait, so that whatever awaits it does not go on before the draw is due.
    DiscardTileHandler::Instance()->SL_TileSlowMoCompleted.Resume();
  }
  co_await Seconds(0.5);

  if (extraTileSeat >= 0) co_await StartRoutine(controller->UpdatePlayerTurnIndicator(extraTileSeat));
  if (!isReplay) co_await StartRoutine(UpdateTimerBars(match->matchPlayers));
  // The draw comes before the prompts, so that the local player sees the new tile before being
  // asked what to do with it. A replay gets neither prompts nor timer bars.
  if (draws) co_await ShowDraw(action, matchEnd);
  controller->UpdateKongMultiplier(action->responseMatchKongMultiplier);
  if (!isReplay) co_await StartRoutine(ShowMatchPlayerPrompts(Me()));
}

Routine GameNetwork::ShowAction(Step action) {
  const int seat = match->matchPlayers.At(action->responseActionPlayerSeat)->matchPlayerSeat;
  DebugLog("GameNetwork.ResponseMatchAction - relative seat[{0}] matchAction.responseActionAction: {1}",
           match->GetRelativeSeat(MyServerSeatID, seat), action->responseActionAction);
  const std::optional<MatchAction> kind = KindOf(action);
  // A step without a kind shows nothing here, but `ShowStep` still goes on to its draw and
  // prompts.
  if (!kind) co_return;

  using enum MatchAction;
  switch (*kind) {
    case TILESWAP:
      co_await ShowTileSwap(action);
      break;
    case MELD:
    case TIMEOUT_MELD:
      co_await ShowMeld(action);
      break;
    case DISCARD:
    case TIMEOUT_DISCARD:
      co_await ShowDiscard(action);
      break;
    case CANCEL:
    case REVIVE:
    case RESIGN:
    case TIMEOUT_DRAWTILE:
    case TIMEOUT_RESIGN:
      co_await ShowBloodBath(action);
      break;
    case FLYBACK:  // Shown with the draw.
    case DELAYWIN:
    case LOWER_PRIORITY:
    case TIMEOUT_CANCEL:
    case TIMEOUT_TILESWAP:
      break;
  }
}

// Does nothing in a match without a bloodbath, so the callers need not ask first.
Routine GameNetwork::ShowBloodBath(Step action) {
  if (match->matchBloodBath) co_await StartRoutine(GameController::Instance()->UpdateBloodBath(action));
}

// The seats swap side by side, so this only starts a seat's swap. The step that ends the phase waits for them all.
Routine GameNetwork::ShowTileSwap(Step action) {
  const Handle<GameController> controller = GameController::Instance();
  const int seat = action->responseActionPlayerSeat;
  const int count = action->responseTilesSwapped;
  if (seat != MyServerSeatID) {
    // Counted before the routine starts and hands in its part. In the other order, a swap that
    // ended at once could reach the counter before it had been raised.
    waitForOpponenentsTileSwap->Increment();
    StartRoutine(controller->OpponentTurn_TileSwap(seat, count, waitForOpponenentsTileSwap));
    co_return;
  }

  const Handle<TileSwapHandler> selection = TileSwapHandler::Instance();
  // The prompt may not be open, as in a replay, which shows no prompts. It is then opened for the
  // number of tiles in the player's record or, without a record, the number in the step.
  if (!selection->IsActive()) {
    const Shared<model::MatchPlayer> me = GetMatchPlayerMe();
    selection->ShowPrompt(me ? me->matchPlayerTileSwap : count);
    co_await Seconds(0.5);
  }
  // A selection that already holds the swapped tiles is kept as the player made it. Otherwise the
  // slots are emptied first, so that the server's tiles do not join those picked before.
  if (!AreSwappedIn(action, selection->GetSelectedTiles())) {
    selection->ResetAllVisibleSlotToEmpty();
    co_await StartRoutine(
        selection->AutoTileSwapSelection(action->responseTileSwapDiscardedTiles.value_or(model::TileList())));
    co_await Seconds(0.5);
  }
  // The local swap has a counter of its own, because `ShowTileSwapEnd` has work to do between the
  // end of this swap and the end of the others.
  waitForMyTileSwap->Increment();
  StartRoutine(controller->MyTurn_TileSwap(action->responseTileSwapObtainedTiles.value_or(model::TileList()),
                                           waitForMyTileSwap));
}

Routine GameNetwork::ShowTileSwapEnd(Step action) {
  // The order matters: the local swap ends, the selection goes back to the hand, the opponents'
  // swaps end, and only then are the hands finalized. `value()` needs the finalizing data to be
  // there, which `ShowStep` checks before it calls.
  co_await *waitForMyTileSwap;
  co_await StartRoutine(TileSwapHandler::Instance()->ReturnSelectionToHand());
  co_await *waitForOpponenentsTileSwap;
  co_await StartRoutine(
      GameController::Instance()->FinalizeTileSwap(action->responseFinalizeTileSwap.value(), action->responseKongs));
}

Routine GameNetwork::ShowMeld(Step action) {
  const int seat = action->responseActionPlayerSeat;
  const Shared<model::MatchMeld> meld = action->responseActionMeld;
  Shared<model::Tile> claimed;
  Shared<model::MatchMeld> robbed;

  using enum MeldCriteria;
  // The first four criteria claim a tile from a discard pile, so that tile must be found. The next
  // four claim none: `claimed` stays null, and the step's robbed meld is passed on instead, if it
  // has one.
  switch (ParseEnum<MeldCriteria>(meld->meldCriteria)) {
    case CHOW:
    case PONG:
    case KONG:
    case WIN:
      claimed = FindClaimedDiscard(*match, action);
      // This leaves the switch and goes on to show the meld. Without the discard the meld is not
      // shown, yet the bloodbath is still updated, and the check at the end of the step can ask
      // for the match state.
      if (claimed) break;
      log::Error("Player seat [{0}] unable to Meld: {1}, discardedTile is null!", seat, meld->meldCriteria);
      co_await ShowBloodBath(action);
      co_return;
    case SELFKONG:
    case PONGKONG:
    case SELFWIN:
    case ROBKONGWIN:
      robbed = action->responseRobbedKongMeld;
      break;
    default:
      co_return;
  }

  const Handle<GameController> controller = GameController::Instance();
  // `ShowDraw` takes the bonus kongs from the same list of the step.
  const KongList kongs = GetMeldMatchKongs(action->responseKongs);
  const int discarder = action->responsePreviousDiscarderSeat;
  if (seat == MyServerSeatID) {
    const auto update = action->responseMatchPlayerUpdates.ValueOr(seat);
    // Null unless this is a bloodbath and the step has an update for the local seat. Only the
    // local player's routine takes it; the opponents' has no such parameter.
    const Shared<model::Tile> winningTile = match->matchBloodBath && update ? update->bloodBathWinningTile : nullptr;
    co_await StartRoutine(
        controller->MyTurn_Meld(meld, discarder, claimed, kongs, match->matchWinPrompt, robbed, winningTile));
  } else {
    co_await StartRoutine(
        controller->OpponentTurn_Meld(seat, meld, discarder, claimed, kongs, match->matchWinPrompt, robbed));
  }
  co_await ShowBloodBath(action);
}

Routine GameNetwork::ShowDiscard(Step action) {
  // Runs before the discard itself is shown, and needs no wait.
  if (match->matchBloodBath) ShowWinningTilesOfDiscard(action);
  const Handle<GameController> controller = GameController::Instance();
  const int seat = action->responseActionPlayerSeat;
  const Shared<model::Tile> tile = action->responseActionDiscardTile;
  const int fan = action->responseDrawtilePlayerBonusFan;
  if (seat == MyServerSeatID) {
    co_await StartRoutine(controller->MyTurn_DiscardTile(tile, fan, 0));
  } else {
    const bool autoMode = match->matchPlayers.At(seat)->matchPlayerBloodBathAutoMode;
    co_await StartRoutine(controller->OpponentTurn_DiscardTile(seat, tile, fan, autoMode, 0));
  }
}

// Shows the bonus tiles first, then at most one of three: a flyback, an opponent's draw or the
// local player's draw.
Routine GameNetwork::ShowDraw(Step action, bool matchEnd) {
  const Handle<GameController> controller = GameController::Instance();
  const int seat = action->responseDrawtilePlayerSeat;
  const bool mine = seat == MyServerSeatID;

  if (const model::TileList bonus = action->responseDrawtileBonusTiles; !bonus.empty()) {
    const int fan = action->responseDrawtilePlayerBonusFan;
    const int multiplier = action->responseMatchKongMultiplier;
    const KongList kongs = GetBonusMatchKongs(action->responseKongs);
    co_await StartRoutine(mine ? controller->MyTurn_DrawnBonus(bonus, fan, multiplier, kongs)
                               : controller->OpponentTurn_DrawnBonus(seat, bonus, fan, multiplier, kongs));
  }

  const Shared<model::Tile> drawn = action->responseDrawtileDrawnTile;
  const int inHand = action->responseDrawtilePlayerRemainingInhand;
  const int inWall = action->responseMatchRemainingWallTiles;
  // A flyback takes the place of the ordinary draw and is shown even when the match ends with this
  // step. An ordinary draw is not.
  if (const Shared<model::MatchMeld> flyback = action->responseFlybackMeld) {
    co_await StartRoutine(mine ? controller->MyTurn_FlyBack(flyback, drawn)
                               : controller->OpponentTurn_FlyBack(seat, flyback));
  } else if (!matchEnd && !mine) {
    // An opponent's draw is shown from the counts of hand and wall alone, without the tile. The
    // local player's needs the tile, and is left out when the step has none.
    co_await StartRoutine(controller->OpponentTurn_DrawnTile(seat, inHand, inWall));
  } else if (!matchEnd && drawn) {
    co_await StartRoutine(controller->MyTurn_DrawnTile(drawn, inHand, inWall, match->matchBloodBath));
  }
}

}  // namespace tilehaven::match
