// The table driver's draws, discards and tile swaps.
#include "match/driver/game_network.h"
#include "match/hud/table_ui.h"
#include "match/hud/tutorial_hints.h"
#include "match/input/discard_tile_handler.h"
#include "match/input/tile_swap_handler.h"
#include "match/steps/game_controller.h"
#include "match/steps/step_helpers.h"
#include "match/tiles/tile.h"
#include "match/tiles/tile_list.h"
#include "match/tiles/tile_row.h"
#include "ui/effects/number_roller.h"
#include "ui/scene/vidazedi.h"

namespace tilehaven::match {

using engine::Routine;
using engine::Seconds;

namespace {

// Comes back as a float. Whole numbers of this size are exact in a float, so the callers can
// compare it directly with the int wall count.
float ShownWallCount() { return match::TableUI::Instance()->TilesRemaining->DesiredNumber; }

// Both arguments are held by value, so they outlive the pause. CheckAndIncrementFan runs for a
// joker alone, and the half second is waited only when it returns true. For other tiles the
// awaiting discard step goes straight on.
Routine CountDiscardedJoker(Handle<Participant> seat, Shared<model::Tile> tile) {
  if (tile->IsJoker() && seat->CheckAndIncrementFan(*tile)) co_await Seconds(0.5);
}

}  // namespace

// The deal is started, not awaited. The wait of the same DRAW_SECONDS stands in for its end, so
// the wall count and the hand are compared once the tile has had its time to arrive.
Routine GameController::MyTurn_DrawnTile(Shared<model::Tile> drawnTile, int /*remainingInhand*/, int remainingWallTiles,
                                         bool /*matchBloodBath*/) {
  DebugLog("GameController.MyTurn_DrawnTile: {0}", drawnTile->GetSuitNumString());
  MySeatView()->DealSingleTile(drawnTile->tileID, DRAW_SECONDS);
  co_await Seconds(DRAW_SECONDS);
  // A mismatch is only logged. Neither count is corrected and the turn goes on.
  if (ShownWallCount() != remainingWallTiles) {
    log::Error("WALL TILE COUNT MISMATCH! S/C: {0}/{1}", remainingWallTiles, ShownWallCount());
  }
  RunHandCheck(gameNetwork->MyServerSeatID);
  LogHandComparison();
}

// No tile id comes in for another seat's draw, so the tile is dealt as FACE_DOWN. The seat is the
// server's number: SeatView turns it into the seat on screen, while RunHandCheck takes it as it
// is.
Routine GameController::OpponentTurn_DrawnTile(int drawtileSeat, int /*remainingInhand*/, int remainingWallTiles) {
  DebugLog("GameController.OpponentTurn_DrawnTile seat[{0}]", drawtileSeat);
  const Handle<Participant> seat = SeatView(drawtileSeat);
  SetThinking(*seat, false);
  seat->DealSingleTile(FACE_DOWN, DRAW_SECONDS);
  co_await Seconds(DRAW_SECONDS);
  if (ShownWallCount() != remainingWallTiles) log::Error("WALL TILE COUNT MISMATCH");
  RunHandCheck(drawtileSeat);
}

// Awaits the whole bonus animation before the check, which would otherwise look at a hand still
// being dealt. kongMultiplier goes to the log alone.
Routine GameController::MyTurn_DrawnBonus(model::TileList drawnBonusTiles, int playerBonusFan, int kongMultiplier,
                                          KongList matchKongs) {
  DebugLog("GameController.MyTurn_DrawnBonus drawnBonusTiles: [{0}] playerBonusFan:{1}", DescribeSuits(drawnBonusTiles),
           playerBonusFan);
  DebugLog("GameController.MyTurn_DrawnBonus kongMultiplier [{0}] matchKongs: {1}", kongMultiplier,
           DescribeKongs(matchKongs));
  co_await StartRoutine(
      DrawBonusTiles(MySeatView(), drawnBonusTiles, playerBonusFan, GameNetwork::GetBonusMatchKongs(matchKongs)));
  RunBonusCheck(gameNetwork->MyServerSeatID);
  LogHandComparison();
}

// Unlike the player's own bonus draw, the kongs are passed on as they arrive, without
// GetBonusMatchKongs.
Routine GameController::OpponentTurn_DrawnBonus(int drawtileSeat, model::TileList drawnBonusTiles, int playerBonusFan,
                                                int kongMultiplier, KongList bonusKongs) {
  DebugLog("GameController.OpponentTurn_DrawnBonus seat[{0}] drawnBonusTiles: [{1}] playerBonusFan:{2}", drawtileSeat,
           DescribeSuits(drawnBonusTiles), playerBonusFan);
  DebugLog("GameController.OpponentTurn_DrawnBonus kongMultiplier [{0}] bonusKongs: {1}", kongMultiplier,
           DescribeKongs(bonusKongs));
  const Handle<Participant> seat = SeatView(drawtileSeat);
  SetThinking(*seat, false);
  co_await StartRoutine(DrawBonusTiles(seat, drawnBonusTiles, playerBonusFan, bonusKongs));
  RunBonusCheck(drawtileSeat);
}

Routine GameController::MyTurn_DiscardTile(Shared<model::Tile> discardTile, int /*drawtilePlayerBonusFan*/,
                                           int skipto) {
  DebugLog("GameController.MyTurn_DiscardTile: {0}", discardTile->GetSuitNumString());
  const Handle<Participant> seat = MySeatView();
  const Handle<DiscardTileHandler> discards = DiscardTileHandler::Instance();
  // Discarding is closed and the focus dropped before the first co_await, so both are settled by
  // the time other routines get to run.
  discards->SetAllowDiscarding(false);
  discards->SetCurrentFocusedTile(nullptr, false);
  // The server's discard for a turn that ran out can come before the bar has run down, and the gesture hints would
  // then point at the hand until the next choice.
  TutorialHints::Instance()->EVENT_DiscardChosen();
  // A tile that the player chose is in the air already. One that the hand lacks is left to the checks.
  if (!discards->FlyingTile || discards->FlyingTile->GetOwnerParticipant() != seat) {
    // Reached when no tile is in the air, or when the one in the air belongs to another seat,
    // which says nothing about this discard. A null result from FindTile skips the animation, but
    // the sort and the check below still run.
    if (const Handle<Tile> tile = seat->HandRow->FindTile(*discardTile)) {
      discards->BeginFullDiscardTileAnimation(seat, tile, discardTile, skipto);
    }
  }
  co_await CountDiscardedJoker(seat, discardTile);
  // Sorted after the joker's pause and before the check, so that the check sees the hand in its
  // final order.
  seat->HandRow->SortAfterDiscard();
  RunDiscardedCheck(gameNetwork->MyServerSeatID);
  LogHandComparison();
}

// Which of the face-down tiles was discarded can't be seen, so one of them is made to stand for
// it: the last in auto mode, otherwise a random one.
Routine GameController::OpponentTurn_DiscardTile(int discarderSeat, Shared<model::Tile> discardTile,
                                                 int /*drawtilePlayerBonusFan*/, bool isAutoMode, int skipto) {
  DebugLog("GameController.OpponentTurn_DiscardTile seat[{0}]: {1}", discarderSeat,
           discardTile ? discardTile->ToString() : "");
  const Handle<Participant> seat = SeatView(discarderSeat);
  const Handle<DiscardTileHandler> discards = DiscardTileHandler::Instance();
  discards->SetCurrentFocusedTile(nullptr, false);
  SetThinking(*seat, false);
  // Both ways of picking need a tile to pick from. With an empty hand the animation is skipped,
  // while the fan count, the collapse and the check still happen.
  if (const std::vector<Handle<Tile>>& hand = seat->HandRow->TileList; !hand.empty()) {
    const Handle<Tile> tile = isAutoMode ? hand.back() : ui::Vidazedi::PickRandomFromList(hand);
    tile->SetTileID(discardTile->tileID, nullptr);
    discards->BeginFullDiscardTileAnimation(seat, tile, discardTile, skipto);
  }
  co_await CountDiscardedJoker(seat, discardTile);
  seat->HandRow->Collapse(engine::Ease::OutBounce, 1);
  RunDiscardedCheck(discarderSeat);
}

// Both branches are awaited to their end before the count goes down, so whoever waits on the
// counter goes on only after the tiles are back in the hand or the fade is over.
Routine GameController::MyTurn_TileSwap(model::TileList tileSwapObtainedTiles,
                                        Shared<ui::SpinLockCounter> waitForTileSwap) {
  DebugLog("GameController.MyTurn_TileSwap tileSwapObtainedTiles.Count: {0}", tileSwapObtainedTiles.size());
  const Handle<TileSwapHandler> swap = TileSwapHandler::Instance();
  if (tileSwapObtainedTiles.empty()) {
    co_await StartRoutine(swap->FadeOut());
  } else {
    co_await StartRoutine(swap->AnimateTileSwapWithPool(swap->GetSelectedTiles(), tileSwapObtainedTiles));
    co_await Seconds(0.25);
    co_await StartRoutine(swap->ReturnSelectionToHand());
  }
  waitForTileSwap->Decrement();
}

Routine GameController::OpponentTurn_TileSwap(int actionSeat, int tileSwapCount,
                                              Shared<ui::SpinLockCounter> waitForTileSwap) {
  DebugLog("GameController.OpponentTurn_TileSwap seat[{0}]: {1}", actionSeat, tileSwapCount);
  if (tileSwapCount > 0) {
    // The handler takes the seat's place on screen, so the server's number is converted first.
    co_await StartRoutine(TileSwapHandler::Instance()->AnimateTileSelection(ClientSeatOf(actionSeat), tileSwapCount));
  }
  // Runs for a count of zero too: a seat that swaps nothing must still be counted off, or the
  // shared counter would stay one too high.
  waitForTileSwap->Decrement();
}

Routine GameController::FinalizeTileSwap(SwapResults finalizeTileSwaps, KongList /*matchKongs*/) {
  const auto dealing = MakeShared<ui::SpinLockCounter>();
  // Set to the full number before a deal starts. With four seats it begins at 4, so a seat that
  // finishes early can't bring it to zero while others have yet to start.
  dealing->SetCount(std::ssize(finalizeTileSwaps));
  for (const auto& [serverSeat, result] : finalizeTileSwaps) {
    const Handle<Participant> seat = SeatView(serverSeat);
    seat->DealTiles_Continue(TileList::ToTileIDList(result->bonusTiles), TileList::ToTileIDList(result->inhandTiles),
                             dealing);
    // Started on the seat and not awaited here, so all seats deal at the same time. The counter
    // alone tells when they are done.
    seat->StartRoutine(seat->DealTile_FinishIncomingList());
  }
  co_await *dealing;
}

}  // namespace tilehaven::match
