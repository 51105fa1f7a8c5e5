// The driver's queue, its deadlines, and the resynchronisation.
#include "match/driver/game_network.h"

#include <algorithm>
#include <ranges>

#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "core/session/network_controller.h"
#include "core/session/reconnecting_panel.h"
#include "engine/graph/graph.h"
#include "match/driver/nulls_passed_over.h"
#include "match/driver/waiting_screens_port.h"
#include "match/hud/match_animations.h"
#include "match/indicators/turn_indicator.h"
#include "match/seats/participant_manager.h"
#include "match/steps/game_controller.h"
#include "model/config/lobby.h"
#include "model/match/response_match_action.h"
#include "model/messages/match_messages.h"
#include "model/time/instant.h"
#include "platform/clock.h"
#include "services/localization/localizable.h"
#include "ui/dialogs/notification_screen.h"

namespace tilehaven::match {
namespace {

// For the player's record that a snapshot's end lacks; the result is shown without it after that.
constexpr double RECORD_PATIENCE_SECONDS = 5;

using core::NetworkController;
using core::ReconnectingPanel;
using engine::Routine;
using model::response::ResponseMatchAction;

DateTime Now() { return Use<platform::Clock>().Now(); }
TimeSpan SinceStart() { return Use<platform::Clock>().SinceStart(); }
double MillisSince(TimeSpan reading) { return (SinceStart() - reading).TotalMilliseconds(); }

bool IsOnline() {
  const Handle<NetworkController> session = NetworkController::Instance();
  return session && session->IsConnectedAndAuthorized();
}

GameNetwork::KongList KongsOfKind(GameNetwork::KongList kongs, bool bonus) {
  std::erase_if(kongs, [bonus](const Shared<model::MatchKong>& kong) {
    return (kong->kongTiles.at(0)->GetTileType() == model::TileType::BONUS) != bonus;
  });
  return kongs;
}

// Negative when nothing tells.
int CurrentTurnSeat(const model::Match& match) {
  if (const int seat = match.GetExtraTilePlayerSeat(); seat >= 0) return seat;
  for (const GameNetwork::Step& step : match.matchActions | std::views::reverse) {
    if (step->responseDrawtilePlayerSeat >= 0) return step->responseDrawtilePlayerSeat;
    if (step->responseActionPlayerSeat >= 0) return step->responseActionPlayerSeat;
  }
  return -1;
}

struct Discard {
  int seat = -1;
  Shared<model::Tile> tile;
};

// A joker is no discard: it goes to the bonus row.
Discard LastDiscard(const model::Match& match) {
  for (const GameNetwork::Step& step : match.matchActions | std::views::reverse) {
    const Shared<model::Tile>& tile = step->responseActionDiscardTile;
    if (tile && !tile->IsJoker()) return {step->responseActionPlayerSeat, tile};
  }
  return {};
}

}  // namespace

DEFINE_CLASS(GameNetwork, "GameNetwork", FIELD(ShowGameNetworkDebugLog), FIELD(ShowMatchPlayerDebugLog),
             FIELD(matchActionsQueueLimit), FIELD(extraResponseWaitMillis), FIELD(updateIntervalMillis),
             FIELD(resyncLimitMillis));

Shared<model::MatchPlayer> GameNetwork::GetMatchPlayerMe() {
  const Handle<GameNetwork> driver = KnownInstance();
  return driver && driver->MyServerSeatID >= 0 ? driver->PlayerAt(driver->MyServerSeatID) : nullptr;
}

Shared<model::MatchPlayer> GameNetwork::GetMatchPlayer(int serverSeat) {
  const Handle<GameNetwork> driver = KnownInstance();
  return driver ? driver->PlayerAt(serverSeat) : nullptr;
}

Shared<model::MatchPlayer> GameNetwork::PlayerAt(int serverSeat) const {
  return match ? match->matchPlayers.ValueOr(serverSeat) : nullptr;
}

bool GameNetwork::PlayerHasExtraTile(int serverSeat) {
  const Shared<model::MatchPlayer> player = GetMatchPlayer(serverSeat);
  return player && player->HasExtraTile();
}

GameNetwork::KongList GameNetwork::GetMeldMatchKongs(const KongList& kongs) { return KongsOfKind(kongs, false); }

GameNetwork::KongList GameNetwork::GetBonusMatchKongs(const KongList& kongs) { return KongsOfKind(kongs, true); }

void GameNetwork::PlayerLoggedIn(Shared<model::GameConfig> config, const Shared<model::Player>&) {
  gameConfig = std::move(config);
}

void GameNetwork::OnCreate() {
  Base::OnCreate();
  nextFrameDate = Now();
  model::MatchPlayer::SetShowDebugLog(ShowMatchPlayerDebugLog);
}

void GameNetwork::OnFrame() {
  if (ShowGameNetworkDebugLog) LogStatus();
  if (WatchDeadlines()) return;
  if (matchResyncStateOngoing) {
    ShowQueuedEnd();
  } else if (matchStarted && !matchAnimationOngoing && !responseMatchActions.empty()) {
    TakeNextMessage();
  }
}

void GameNetwork::LogStatus() {
  if (Now() < nextFrameDate) return;
  log::Info(
      "GameNetwork - Update - matchElapsed[{0} responses[{1}] start[{2}] end[{3}] endSequence[{4}] animation[{5}] "
      "resync[{6}] nextSequence[{7}] nextResponse[{8}] jointableFlag[{9}]]",
      match && match->matchCreatedDate ? ToText(Now() - *match->matchCreatedDate) : "null", responseMatchActions.size(),
      matchStarted, matchEnded, matchEndSequenceComplete, matchAnimationOngoing, matchResyncStateOngoing,
      nextExpectedSequence, nextExpectedResponseTime, joinTableCallbackFlag);
  nextFrameDate = nextFrameDate.AddMilliseconds(updateIntervalMillis);
}

bool GameNetwork::WatchDeadlines() {
  if (!matchResyncStateOngoing) {
    if (!nextExpectedResponseTime || *nextExpectedResponseTime >= SinceStart() || !IsOnline()) return false;
    RequestResyncMatchState(match->_id, false);
    return true;
  }
  if (!resyncStartDate) return false;
  const double elapsed = MillisSince(*resyncStartDate);
  if (elapsed < resyncLimitMillis) return false;
  // A snapshot that came in time has as long again to be shown: no login brings back a match that has ended.
  const bool cameInTime = rebuildStartDate < *resyncStartDate + TimeSpan::FromMilliseconds(resyncLimitMillis);
  if (rebuildTask.IsRunning() && cameInTime && MillisSince(rebuildStartDate) < resyncLimitMillis) {
    return false;
  }
  nextExpectedResponseTime.reset();
  // A match that came and still could not be shown will not be shown, nor one that the server no longer runs and
  // refuses. One that did not come may yet come.
  if (resyncReconnected && (resyncSnapshotCame || (resyncMatchGone && resyncRefused))) {
    resyncStartDate.reset();
    GiveUpResync(elapsed);
    return true;
  }
  resyncReconnected = true;
  resyncSnapshotCame = resyncRefused = false;
  // The limit runs on, so that no login after the reconnect leaves the table waiting for good.
  resyncStartDate = SinceStart();
  log::Info("GameNetwork - resync ongoing and {0}ms elapsed. Force reconnect.", elapsed);
  NetworkController::Instance()->ReinitializeSocketIOClientAndReconnect(true);
  return true;
}

// A snapshot that cannot be shown would be asked for without end, behind the overlay.
void GameNetwork::GiveUpResync(double elapsed) {
  log::Warning("GameNetwork - resync ongoing and {0}ms elapsed after a reconnect. Leaving the table.", elapsed);
  StopAllTasks();
  if (!responseMatchActions.empty()) {
    log::Info("GameNetwork - {0} queued messages given up with the table.", responseMatchActions.size());
    responseMatchActions.clear();
  }
  ReconnectingPanel::ShowIfPresent(false);
  ui::NotificationScreenController::Open(
      {.title = services::Localizable::Localize("common.error.title.label"),
       .message = services::Localizable::Localize("common.error.restart.label"),
       .showAcceptBtn = true,
       .acceptBtnLabel = services::Localizable::Localize("common.error.ok.label"),
       .onAccept = {NO_OWNER, [] { GoToMainMenu(); }}},
      true, {this, [this](const Handle<ui::UIScreenController>& dialog) { giveUpDialog = dialog; }});
}

bool GameNetwork::ResumeWithoutMatch() {
  if (!matchResyncStateOngoing) return false;
  if (match && match->matchEndDate) {
    log::Info("GameNetwork - the login brought no match, and the one asked for has ended: showing its end.");
    StartRoutine(UpdateMatchState(match, nullptr, nullptr));
    return true;
  }
  if (ShowQueuedEnd()) return true;
  // The server may still know the match that it has just ended. Refused, the table is given up at the limit.
  log::Info("GameNetwork - the login brought no match: asking once more for {0}.", resyncMatchID);
  resyncMatchGone = true;
  resyncStartDate = SinceStart();
  RequestResyncMatchState(resyncMatchID, true);
  return true;
}

bool GameNetwork::ShowQueuedEnd() {
  if (rebuildTask.IsRunning()) return false;
  const auto found = std::ranges::find_if(responseMatchActions, [this](const Shared<model::ResponseMessage>& message) {
    const auto end = message.As<model::response::ResponseMatchEnd>();
    return end && end->responseMatch && end->responseMatch->_id == resyncMatchID;
  });
  if (found == responseMatchActions.end()) return false;
  // Its record is final, so what came before it is in it.
  const auto end = found->As<model::response::ResponseMatchEnd>();
  const auto skipped = std::distance(responseMatchActions.begin(), found);
  responseMatchActions.erase(responseMatchActions.begin(), std::next(found));
  log::Info(
      "GameNetwork - the match ended while its state was asked for: showing its end, {0} steps before it skipped.",
      skipped);
  engine::Graph::Broadcast("REFRESH_AD_INVENTORY");
  StartRoutine(UpdateMatchState(end->responseMatch, end->responseTable, nullptr));
  return true;
}

void GameNetwork::TakeNextMessage() {
  const Shared<model::ResponseMessage> head = responseMatchActions.front();
  DebugLog("Pop first ResponseMatchAction _class: {0} | In Queue: {1}", head->_class, responseMatchActions.size());
  const auto end = head.As<model::response::ResponseMatchEnd>();
  const Step step = head.As<ResponseMatchAction>();

  // The record is final once the match has ended, and a refused choice is no step.
  if (matchEnded || !(end || (step && step->IsResponseSuccess()))) return responseMatchActions.pop_front();
  if (end) {
    responseMatchActions.pop_front();
    StartRoutine(ResyncOnError(ResponseMatchEnd(end), false));
    return;
  }

  const int sequence = step->responseSequence;
  DebugLog("Response match action sequence <expected, poped> : {0} | {1}", nextExpectedSequence, sequence);
  if (sequence > 0 && sequence < nextExpectedSequence) return responseMatchActions.pop_front();

  const bool numbered = sequence != 0 && step->responseActionAction != EnumName(model::MatchAction::LOWER_PRIORITY);
  if (numbered && sequence > nextExpectedSequence && std::ssize(responseMatchActions) > matchActionsQueueLimit &&
      IsOnline()) {
    log::Info("Match out of sync - match actions queued: {0}/{1}, requesting match state: {2}",
              responseMatchActions.size(), matchActionsQueueLimit, match->_id);
    return RequestResyncMatchState(match->_id, false);
  }
  if (numbered) ++nextExpectedSequence;

  responseMatchActions.pop_front();
  matchAnimationOngoing = true;
  responseTask = StartRoutine(ResyncOnError(UpdateResponseMatchAction(step, false, false), false));
}

Shared<model::ResponseMessage> GameNetwork::PopFirstResponseMatchAction() {
  if (responseMatchActions.empty()) return nullptr;
  const Shared<model::ResponseMessage> head = responseMatchActions.front();
  responseMatchActions.pop_front();
  return head;
}

void GameNetwork::UpdateNextExpectedResponseTime(bool gameStart, bool isReplay) {
  if (isReplay || match->matchEndDate) return nextExpectedResponseTime.reset();

  // The dates are the server's. Read by a device whose clock is late, a lost step would go unnoticed for that long.
  const Handle<NetworkController> session = NetworkController::Instance();
  const DateTime now = session ? session->GetServerTime() : Now();
  const auto expectBy = [&](DateTime date) {
    nextExpectedResponseTime =
        SinceStart() + TimeSpan::FromMilliseconds(model::MillisBetween(now, date) + extraResponseWaitMillis);
  };
  bool anyCounts = false;
  for (const auto& [seat, player] : match->matchPlayers) {
    const auto& prompts = player->matchPlayerActionPrompts;
    if (model::IsBefore(now, player->matchPlayerTimeoutDate)) {
      expectBy(*player->matchPlayerTimeoutDate);
    } else if (model::IsBefore(now, player->matchPlayerMaxDiscardTimeoutDate)) {
      expectBy(*player->matchPlayerMaxDiscardTimeoutDate);
    } else if ((prompts.Contains("REVIVE") || prompts.Contains("RESIGN")) && !match->matchActions.empty()) {
      const DateTime reviveEnd =
          match->matchActions.back()->responseServerTime.AddMilliseconds(lobby->lobbyBloodBathReviveCountdownTime);
      if (model::IsBefore(now, reviveEnd)) expectBy(reviveEnd);
    } else {
      continue;
    }
    anyCounts = true;
  }
  if (!anyCounts) {
    expectBy(now.AddMilliseconds(gameStart ? lobby->lobbyFirstSelfMeldCountdownTime : lobby->lobbyMeldCountdownTime));
  } else if (!nextExpectedResponseTime) {
    // A revive that has run out is settled by the server's next step, which is due now. A snapshot keeps no earlier
    // deadline, and without one a lost step would leave the table waiting for good.
    expectBy(now);
  }
  DebugLog("Next expected response time: {0}", nextExpectedResponseTime);
}

Routine GameNetwork::ResyncOnError(Routine routine, bool force) {
  try {
    co_await routine;
    co_return;
  } catch (const engine::RoutineFailed&) {
    // Logged where it happened.
  } catch (const std::exception& error) {
    LogUncaught("the match driver", error);
  }
  // Without a connection nothing is sent, but the next login brings the match.
  RequestResyncMatchState(match->_id, force);
}

void GameNetwork::RequestResyncMatchState(std::string matchID, bool force) {
  const Handle<NetworkController> session = NetworkController::Instance();
  if (!session) return log::Warning("GameNetwork.RequestResyncMatchState - NetworkController.Instance is null");
  if (!session->IsConnectedAndAuthorized()) return;
  DebugLog(
      "GameNetwork.RequestResyncMatchState - force resync [{0}] - nextExpectedResponseTime:{1} now: {2} "
      "matchResyncStateOngoing:{3}",
      force, nextExpectedResponseTime, Now(), matchResyncStateOngoing);
  if (matchResyncStateOngoing && !force) return;

  SetResyncOngoing();
  resyncMatchID = matchID;
  if (const Handle<ReconnectingPanel> panel = ReconnectingPanel::Instance()) {
    panel->Show(true);
  } else {
    log::Warning("GameNetwork.RequestResyncMatchState - ReconnectingPanel.Instance is null");
  }
  session->RequestMatchState(std::move(matchID));
}

void GameNetwork::SetResyncOngoing() {
  // A request that follows a failed one belongs to its series, or a snapshot that cannot be shown would be asked for
  // again and again, and the limit would never come.
  if (!matchResyncStateOngoing) resyncReconnected = resyncSnapshotCame = resyncMatchGone = resyncRefused = false;
  if (!matchResyncStateOngoing || !resyncStartDate) resyncStartDate = SinceStart();
  matchResyncStateOngoing = true;
  if (const Handle<GameController> controller = GameController::KnownInstance()) controller->StopAllRoutines();
  responseTask.Stop();
}

void GameNetwork::StopAllTasks() {
  if (const Handle<GameController> controller = GameController::KnownInstance()) controller->StopAllRoutines();
  StopAllRoutines();
}

void GameNetwork::StopConsumeResponseMatchAction() {
  matchStarted = false;
  responseMatchActions.clear();
}

void GameNetwork::ResetBoard() {
  // A step, a deal or an earlier rebuild that went on would put its tiles on the new table.
  StopAllTasks();
  if (const Handle<GameController> controller = GameController::KnownInstance()) controller->Reset();
  StopConsumeResponseMatchAction();
  playAgainCache.reset();
  matchEnded = false;
  matchEndSequenceComplete = false;
  matchAnimationOngoing = false;
  nextExpectedSequence = 1;
  // A reconnection drops the pending choice without a word, so its prompt may have to be shown again.
  if (std::exchange(isReviving, false)) lastShownRevivePromptID.clear();
  waitForMyTileSwap = MakeShared<ui::SpinLockCounter>();
  waitForOpponenentsTileSwap = MakeShared<ui::SpinLockCounter>();
}

Routine GameNetwork::UpdateMatchState(Shared<model::Match> snapshot, Shared<model::Table> newTable,
                                      Shared<model::Lobby> newLobby, std::string status) {
  DebugLog("GameNetwork.UpdateMatchState - start");
  // A refusal that comes when nothing is asked for, or the state of a match whose end is shown, would empty the table.
  if (!matchResyncStateOngoing &&
      (!snapshot || (match && match->matchEndDate && snapshot->_id == match->_id && snapshot->matchEndDate))) {
    log::Info("GameNetwork.UpdateMatchState - nothing to show: {0}", snapshot ? "its end is on show" : status);
    co_return;
  }
  if (snapshot) PassOverNulls(*snapshot);
  match = snapshot;
  // It belongs to the record that has just been replaced.
  nextExpectedResponseTime.reset();
  if (!snapshot) {
    ResetBoard();
    // A prompt that opens without a match hides itself, so the next snapshot must open it again.
    lastShownRevivePromptID.clear();
    // After any other refusal the match may still be running, and the forced reconnect will bring it back.
    if (status != "ERR_MATCH_NOT_FOUND") {
      resyncRefused = true;
      co_return;
    }
    matchResyncStateOngoing = false;
    resyncStartDate.reset();
    PromptJoinTable();
    co_return;
  }

  DebugLog("Match ongoing: {0}", snapshot->matchEndDate ? "ended" : "ongoing");
  if (newTable) table = newTable;
  if (newLobby) lobby = newLobby;
  if (!matchStarted) gameStartTask.Stop();
  ResetBoard();
  rebuildStartDate = SinceStart();
  resyncSnapshotCame = true;
  rebuildTask = StartRoutine(ResyncOnError(RebuildTable(), true));
  co_await rebuildTask;
  DebugLog("GameNetwork.UpdateMatchState - end");
}

Routine GameNetwork::RebuildTable() {
  // An overlay is hidden by the routine that plays it, which may just have been stopped.
  match::MatchAnimations::Instance()->ClearAnimations();
  co_await engine::Seconds(0.5);
  co_await ReinitializeMatch(match);
  TurnIndicator::Instance()->SetDirection(
      ParticipantManager::Instance()->GetParticipantByServerSeat(match->matchEastSeat)->ClientSeat, false);
  UpdateNextExpectedResponseTime(false, false);

  const Handle<GameController> controller = GameController::Instance();
  const Discard last = LastDiscard(*match);
  co_await controller->ResyncMatch(match->matchPlayers, last.seat, last.tile, CurrentTurnSeat(*match),
                                   match->matchRemainingWallTiles, match->matchKongMultiplier);
  co_await UpdateTimerBars(match->matchPlayers);
  co_await ShowMatchPlayerPrompts(Me());

  if (match->matchEndDate) {
    FinishResync();
    // The end that the lost message would have shown: a late copy of it is then skipped. That message would have
    // brought the player's new balances too.
    BeginMatchEnd();
    // As after that message: the match had begun, and the graphs must know of a result to come back to.
    matchStarted = true;
    engine::Graph::Broadcast("REFRESH_AD_INVENTORY");
    // On its own, so that a failing result screen does not ask for the snapshot again and again.
    StartRoutine(ShowSnapshotResult());
  } else if (controller->RunFullCheck()) {
    FinishResync();
    matchStarted = true;
    nextExpectedSequence = static_cast<int>(match->matchActions.size()) + 1;
  } else {
    RequestResyncMatchState(match->_id, true);
  }
}

Routine GameNetwork::ShowSnapshotResult() {
  // The lost message carried the player's record, by which the result offers its ways on.
  const Handle<core::Hub> hub = core::Hub::Current();
  if (hub && hub->Player()) {
    const auto answered = MakeShared<bool>(false);
    // The result waits no longer for a record that did not come, or was refused, but the menus after it need one.
    const auto lost = [answered, hub](const std::string&) {
      *answered = true;
      if (hub) hub->RequestPlayerRecord();
    };
    const auto hear = [lost, answered](const Shared<model::ResponseMessage>& reply) {
      if (!reply->IsResponseSuccess()) return lost(reply->responseStatus.value_or(""));
      *answered = true;
    };
    hub->Player()->RequestPlayerGameData({NO_OWNER, hear}, {NO_OWNER, lost});
    for (double waited = 0; !*answered && waited < RECORD_PATIENCE_SECONDS; waited += 0.1) {
      co_await engine::Seconds(0.1);
    }
  }
  co_await ShowMatchResult();
}

void GameNetwork::FinishResync() {
  matchResyncStateOngoing = false;
  resyncStartDate.reset();
  resyncReconnected = resyncSnapshotCame = resyncMatchGone = resyncRefused = false;
  // A snapshot that comes late may yet be shown: then the match goes on, and the way out would be wrong.
  if (const Handle<ui::UIScreenController> dialog = std::exchange(giveUpDialog, nullptr)) dialog->Close();
  ReconnectingPanel::ShowIfPresent(false);
  CloseWaitingScreens();
}

}  // namespace tilehaven::match
