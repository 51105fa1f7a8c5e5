// The table driver's part in a bloodbath, where play goes on after a win.
#include "engine/graph/graph.h"
#include "match/driver/game_network.h"
#include "match/event_theme.h"
#include "match/steps/bloodbath_wins.h"
#include "match/steps/game_controller.h"
#include "match/steps/match_end_screens.h"
#include "match/steps/step_helpers.h"
#include "match/tiles/meld.h"
#include "match/tiles/meld_row_group.h"
#include "match/tiles/tile.h"
#include "match/tiles/tile_manager.h"
#include "model/util/saturate.h"
#include "services/sound/sound_manager.h"
#include "ui/screen/ui_screen_controller.h"

namespace tilehaven::match {

using engine::Routine;
using engine::Seconds;
using model::response::ResponseMatchAction;
using services::SoundManager;

namespace {

constexpr float BANNER_LINGER_SECONDS = 1.5f;

// A negative discarder seat or a missing tile means that there is no discard to grey.
void GreyWinningDiscard(const ResponseMatchAction& step) {
  const Shared<model::Tile>& discard = step.responseActionDiscardTile;
  if (step.responsePreviousDiscarderSeat < 0 || !discard) return;
  if (const Handle<Participant> discarder = SeatView(step.responsePreviousDiscarderSeat))
    GreyIfFadedOff(*discarder, *discard);
}

// Greys the hand only if the step made a kong, the seat is the local player's and that player is
// in auto mode. The player's data is read last, so other seats never reach it.
void GreyMyHandAfterKong(Participant& seat, const ResponseMatchAction& step) {
  const bool isKong = step.responseActionMeld && step.responseActionMeld->meldCriteria == "KONG";
  if (isKong && seat.IsPlayer() && GameNetwork::GetMatchPlayerMe()->matchPlayerBloodBathAutoMode) {
    seat.GreyHandTiles();
  }
}

// Moves the tile robbed from another seat's kong into the winner's row. Nothing happens if the win
// robbed no kong, or if the meld or the tile is not found in that seat's view.
void TakeRobbedTile(Participant& winner, const GameController::BloodBathAnimationData& win) {
  const Shared<model::Tile>& robbed = win.winPrompt->promptRobbedKongTile;
  if (!robbed) return;
  const Handle<Meld> kong =
      SeatView(win.winPrompt->promptRobbedKongSeat)->MeldRowGroup->FindMeldByID(win.robKongMeldIndex);
  const Handle<Tile> tile = kong ? kong->FindTile(*robbed) : nullptr;
  if (tile) TileManager::Instance()->MoveTile(winner.SwordPanelTileRow, tile);
}

}  // namespace

// A step with wins plays them one after another, each awaited to its end. A step without wins
// shows its changes at once and returns without waiting.
Routine GameController::UpdateBloodBath(Step matchAction) {
  const std::vector<BloodBathAnimationData> wins = CollectBloodBathWins(*matchAction, *gameNetwork->match);
  if (wins.empty()) {
    ShowBloodBathChanges(matchAction);
    co_return;
  }
  GreyWinningDiscard(*matchAction);
  for (const BloodBathAnimationData& win : wins) co_await ShowBloodBathWin(win, matchAction);
  // The music changes after the last win of the step has been shown, and the flag keeps later wins
  // from starting it again.
  if (!IsBBPostHuBGMPlaying) StartMusicAfterWin();
}

// Both arguments are taken by value, so the routine holds its own copies while it is suspended.
Routine GameController::ShowBloodBathWin(BloodBathAnimationData win, Step step) {
  const Handle<Participant> winner = SeatView(win.winnerPlayer.playerSeat);
  co_await StartRoutine(winner->UpdateBloodBathStats(win.winPrompt));

  // The sum is made in a wider type and then saturated: 2147483000 plus 1000 would overflow a
  // 32-bit int. The increment is added to what the winner's seat holds now, while the payers below
  // are given their new values outright.
  const model::WideInt blood = model::WideInt(winner->bloodMeter) + win.winnerPlayer.playerBloodMeterIncrement;
  winner->UpdateBloodMeter(model::Saturate<int>(blood), false, true);
  for (const auto& [seat, source] : win.sourcePlayers) {
    SeatView(seat)->UpdateBloodMeter(source.playerBloodMeter, false, true);
  }
  // The meters get a second to themselves before scores and tiles move.
  co_await Seconds(1);

  winner->UpdateBloodBathScore(win.winnerPlayer.playerTotalWinnings, NO_PAYER, true);
  // The robbed tile leaves its kong before the winning tile is spawned.
  TakeRobbedTile(*winner, win);
  winner->SpawnBloodBathWinningTile(win.winningTile, true);
  for (const auto& [seat, source] : win.sourcePlayers) {
    const Handle<Participant> payer = SeatView(seat);
    payer->PayPlayer(winner, "Bloodmeter/Ranking Container/Points", 0);
    payer->UpdateBloodBathScore(source.playerTotalWinnings, NO_PAYER, true);
  }
  GreyMyHandAfterKong(*winner, *step);
  // UpdateBloodBath awaits this routine, so the pause also separates one win from the next.
  co_await Seconds(1.5);
}

// Touches only what the step changed: a zero increment or zero winnings leaves that display alone.
// The amounts shown are the totals from the match player, not the increments, which serve only as
// the sign of a change.
void GameController::ShowBloodBathChanges(const Step& step) const {
  for (const auto& [serverSeat, update] : step->responseMatchPlayerUpdates) {
    const Shared<model::MatchPlayer> player = GameNetwork::GetMatchPlayer(serverSeat);
    if (!player) return;
    const Handle<Participant> seat = SeatView(serverSeat);
    if (update->bloodBathBloodIncrement != 0) {
      seat->UpdateBloodMeter(player->matchPlayerBloodBathBloodMeter, step->responseActionAction == "REVIVE", true);
    }
    if (update->bloodBathWinnings != 0) {
      seat->UpdateBloodBathScore(player->matchPlayerScore->matchPlayerTotalWinnings, NO_PAYER, true);
    }
    if (update->bloodBathWinningTile) {
      seat->SpawnBloodBathWinningTile(update->bloodBathWinningTile, true);
    } else {
      // Reached only by a seat that gets no winning tile in this step.
      GreyMyHandAfterKong(*seat, *step);
    }
    // A resignation is only ever set here; an update without one does not clear an earlier one.
    if (update->bloodBathResigned) seat->SetPlayerResigned(true);
  }
}

// Does nothing outside a bloodbath or for a seat without a player.
void GameController::UpdateScoreAfterKong(int seat) const {
  const Shared<model::MatchPlayer> player = GameNetwork::GetMatchPlayer(seat);
  if (player && IsBloodBath()) SeatView(seat)->UpdateBloodBathScore(UnboostedWinnings(*player), NO_PAYER, true);
}

void GameController::StartMusicAfterWin() {
  const std::optional<std::string> before = BloodBathMusic(*gameNetwork->match, "PreHu");
  // With no music for the time before a win there is nothing to replace. The flag stays false, so
  // the next step with wins asks again.
  if (!before) return;
  IsBBPostHuBGMPlaying = true;
  SoundManager::PostEvent("Stop" + *before);
  // An event with "PreHu" music must have "PostHu" music as well, since value() throws on an empty
  // optional.
  SoundManager::PostEvent(BloodBathMusic(*gameNetwork->match, "PostHu").value());
}

Routine GameController::MyselfBloodBath_Win() {
  if (!IsBloodBath()) co_return;
  SoundManager::PostEvent("InGameHu");
  co_await PlayOverlay("You Win Anim", BANNER_LINGER_SECONDS);
}

Routine GameController::OpponentBloodBath_Win(int actionSeat) {
  // The overlay's name carries the client seat, not the server's, so the next player in turn gets
  // "They Win Anim1". The skin handler gives its loaded wins the same names.
  if (IsBloodBath()) co_await PlayOverlay("They Win Anim" + ToText(ClientSeatOf(actionSeat)), BANNER_LINGER_SECONDS);
}

void GameController::ShowRevivePrompt() { engine::Graph::Broadcast("REVIVE_PROMPT"); }

// The graphs open the prompt; the table closes it by its class's name, as a graph's close would.
void GameController::HideRevivePrompt() {
  // If no such prompt is found, nothing happens, so this may be called without knowing whether one
  // is open.
  if (const auto screen = FindByClassName(REVIVE_PROMPT_CLASS_NAME).As<ui::UIScreenController>()) screen->Close();
}

}  // namespace tilehaven::match
