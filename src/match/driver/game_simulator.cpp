/*
 * Deals random hands to every participant without a server. The deal is one routine that starts
 * another for each seat and then waits on a counter they share. Space stops the routines, resets
 * the table and starts the same deal again, while Escape only plays a tile selection on top of
 * what is there.
 */
#include "match/driver/game_simulator.h"

#include <algorithm>

#include "base/run_state_fwd.h"
#include "engine/input/input.h"
#include "match/indicators/turn_indicator.h"
#include "match/input/tile_swap_handler.h"
#include "match/seats/participant_manager.h"
#include "match/steps/game_controller.h"
#include "match/tiles/tile_manager.h"
#include "platform/random.h"

namespace tilehaven::match {
namespace {

using engine::Input;
using engine::Key;
using engine::Routine;

constexpr int HAND_SIZE = 13;

// A seat is marked as completed only after its hand has been filled, so the two calls must stay in
// one routine.
Routine FillAndComplete(Handle<Participant> seat) {
  co_await seat->DealTiles_FillHand();
  seat->DealTiles_Completed();
}

}  // namespace

DEFINE_CLASS(GameSimulator, "GameSimulator");

void GameSimulator::OnFirstRun() {
  instance = this;
  ParticipantManager::Instance()->SetupSeatInfo(0, 0);
  StartRoutine(BeginMatch());
}

void GameSimulator::OnFrame() {
  if (Input::KeyWentUp(Key::Space)) {
    // The old routines are stopped before the reset; otherwise a deal still under way would go on
    // filling the table that was just emptied.
    StopAllRoutines();
    GameController::Instance()->Reset();
    StartRoutine(BeginMatch());
  }
  if (Input::KeyWentUp(Key::Escape)) {
    const Handle<TileSwapHandler> swap = TileSwapHandler::Instance();
    swap->Owner().SetActive(true);
    StartRoutine(swap->AnimateTileSelection(2, Use<platform::Random>().Int(0, 4)));
  }
}

Routine GameSimulator::BeginMatch() {
  co_await engine::Seconds(0.25);
  co_await TurnIndicator::Instance()->SetEastPlayer(1, true);

  const auto dealing = MakeShared<ui::SpinLockCounter>();
  dealing->SetCount(3);
  for (const Handle<Participant>& seat : ParticipantManager::Instance()->Participants) {
    seat->SetBadge(Format("Player {0}", seat->ClientSeat + 1), "Bronze I", "", "majorrank_1", 1);
    std::vector<int> ids(HAND_SIZE);
    std::ranges::generate(ids, [] { return TileManager::Instance()->PickRandomTileID(); });
    seat->DealTiles_Init(ids, HAND_SIZE, dealing, {});
    // Not awaited, so the seats are dealt to side by side. The wait for them is on `dealing`
    // below.
    StartRoutine(FillAndComplete(seat));
  }
  co_await *dealing;
  log::Info("Dealing completed");
}

}  // namespace tilehaven::match
