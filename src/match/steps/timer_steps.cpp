// The table driver's compass and timers: whose turn it is, and how long is left.
#include <algorithm>

#include "core/session/network_controller.h"
#include "match/driver/game_network.h"
#include "match/hud/tutorial_hints.h"
#include "match/indicators/timer_bar.h"
#include "match/indicators/turn_indicator.h"
#include "match/input/discard_tile_handler.h"
#include "match/steps/game_controller.h"
#include "match/steps/step_helpers.h"
#include "model/codec/json_util.h"

namespace tilehaven::match {

using engine::Routine;

namespace {

// By the server's clock.
float SecondsUntil(DateTime deadline) {
  // Both times are converted to UTC before they are subtracted, so a difference in time zone
  // cannot distort the result. It is negative once the deadline has passed.
  const DateTime now = core::NetworkController::Instance()->GetServerTime();
  return static_cast<float>((deadline.ToUniversalTime() - now.ToUniversalTime()).TotalSeconds());
}

}  // namespace

Routine GameController::UpdatePlayerTurnIndicator(int seat) {
  DebugLog("GameController.UpdatePlayerTurnIndicator: {0}", seat);
  // SetDirection starts the turn and returns how long it takes; waiting that long keeps the next
  // step from starting while the pointer is still moving.
  co_await engine::Seconds(TurnIndicator::Instance()->SetDirection(ClientSeatOf(seat), true));
}

Routine GameController::ShowPlayerTimerBar(DateTime timeoutDate, float maxTimerSeconds) {
  const Shared<model::MatchPlayer> me = GameNetwork::GetMatchPlayerMe();
  // In auto mode the player has no discard of their own to time, so a bar left from before is
  // stopped as well.
  if (me->matchPlayerActionPrompts.Contains("DISCARD") && me->matchPlayerBloodBathAutoMode) {
    co_await HidePlayerTimerBar();
    co_return;
  }

  const Handle<TimerBar3D> bar = MySeatView()->TimerBar;
  const float seconds = SecondsUntil(timeoutDate);
  // The same deadline may be announced more than once. While the bar is running, a repeat is
  // ignored so that it does not jump; a new deadline restarts it, and so does the old one if the
  // bar has stopped.
  if (seconds <= 0 || (bar->IsLive() && timeoutDate == LastTimeoutDate)) co_return;

  LastTimeoutDate = timeoutDate;
  // The length is never shorter than the time left: with a limit of 15 and 18 seconds remaining it
  // becomes 18, so the bar starts full and not beyond its end.
  const float length = std::max(maxTimerSeconds, seconds);
  DebugLog("Player timer seconds: {0} / {1}", seconds, length);
  bar->StartTimerNow(seconds, length);
  DebugLog("GameController - ShowPlayerTimerBar - self: active[{0}] TimerBar3D[{1}]", bar->Owner().IsActive(),
           bar->IsEnabled());
}

// Each opponent is either discarding, reviving or idle, and discarding wins if both could apply.
// An idle seat has no deadline, gets 0 seconds and is cleaned up like an expired one.
Routine GameController::ShowOpponentsTimerBar(std::vector<Shared<model::MatchPlayer>> opponents,
                                              float maxDiscardSeconds, float maxTimedoutDiscardSeconds,
                                              float maxReviveSeconds, bool isBloodBath) {
  for (const Shared<model::MatchPlayer>& opponent : opponents) {
    const Handle<Participant> seat = SeatView(opponent->matchPlayerSeat);
    const Handle<TimerBar3D> bar = seat->TimerBar;

    const bool discarding = opponent->matchPlayerMaxDiscardTimeoutDate && !opponent->matchPlayerBloodBathAutoMode;
    const bool reviving = !discarding && isBloodBath && opponent->IsBloodBathEmptyBloodMeter();
    std::optional<DateTime> deadline;
    if (discarding) deadline = opponent->matchPlayerMaxDiscardTimeoutDate;
    if (reviving) deadline = opponent->matchPlayerTimeoutDate;

    const float seconds = deadline ? SecondsUntil(*deadline) : 0;
    if (seconds <= 0) {
      bar->StopTimer();
      if (isBloodBath) seat->SetPlayerReviving(false);
      SetThinking(*seat, false);
      continue;
    }
    if (reviving) seat->SetPlayerReviving(true);
    // A running bar is left alone without comparing deadlines, unlike the player's own.
    if (bar->IsLive()) continue;

    // A seat that has already timed out is measured against its own limit. Reviving uses neither
    // of these two but maxReviveSeconds.
    const float discardSeconds = opponent->matchPlayerTimedout ? maxTimedoutDiscardSeconds : maxDiscardSeconds;
    const float length = std::max(reviving ? maxReviveSeconds : discardSeconds, seconds);
    DebugLog("Opponent seat [{0}] timer seconds: {1} / {2}", opponent->matchPlayerSeat, seconds, length);
    bar->StartTimerNow(seconds, length);
    if (!reviving) SetThinking(*seat, true);
    DebugLog("GameController - ShowOpponentsTimerBar - seat [{0}]: active[{1}] TimerBar3D[{2}]",
             opponent->matchPlayerSeat, bar->Owner().IsActive(), bar->IsEnabled());
    // The deadline is certain to be set here, because without one the seconds are 0 and the loop
    // has already moved on.
    OpponentsLastTimeoutDate[opponent->matchPlayerSeat] = *deadline;
  }
  co_return;
}

Routine GameController::HidePlayerTimerBar() {
  DebugLog("GameController.HidePlayerTimerBar");
  MySeatView()->TimerBar->StopTimer();
  co_return;
}

Routine GameController::UpdatePlayersTimeout(OrderedMap<int32_t, bool> timedoutSeat) {
  DebugLog("GameController.UpdatePlayerTimeout: {0}", model::JsonUtil::ToJson(timedoutSeat));
  co_return;
}

// When time runs out, throwing by hand is locked. MyTurn_DiscardPrompt unlocks it on the next
// turn, unless the server discards for the player.
void GameController::PlayerTimerBar_Expired() {
  DiscardTileHandler::Instance()->SetAllowDiscarding(false);
  match::TutorialHints::Instance()->EVENT_YourTurnOver();
}

}  // namespace tilehaven::match
