// The end of a match, replays, and the ways out of the table's scene.
#include "core/device/screenshot_controller.h"
#include "core/hub/hub.h"
#include "engine/content/catalog.h"
#include "engine/graph/graph.h"
#include "match/driver/game_network.h"
#include "match/driver/nulls_passed_over.h"
#include "match/driver/waiting_screens_port.h"
#include "match/seats/participant_manager.h"
#include "match/steps/game_controller.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/messages/match_messages.h"
#include "ui/dialogs/notification_screen.h"

namespace tilehaven::match {
namespace {

using core::Hub;
using engine::Routine;
using engine::Seconds;

// The config groups lobbies by type, so the type of the match picks the group and the lobby ID is
// then compared one by one, because the inner key is a different number. The result is null when
// the config has no lobby section or nothing matches, and RunMatchReplay tests for that.
Shared<model::Lobby> FindLobby(const model::GameConfig& config, const model::Match& match) {
  if (!config.configLobby) return nullptr;
  for (const auto& [number, lobby] : config.configLobby->configLobbyMap.ValueOr(match.matchLobbyType)) {
    if (lobby->lobbyID == match.matchLobbyID) return lobby;
  }
  return nullptr;
}

// Only the splash scene can do without the hub.
void LeaveFor(std::string_view scene, std::string_view description, bool goToSplashScreen) {
  const Handle<Hub> hub = Hub::Current();
  if (hub) hub->ScreenshotController()->ClearScreenshots();
  CloseWaitingScreens();
  if (const auto dialog = ui::NotificationScreenController::Current()) dialog->Close();

  // A missing hub overrides the requested scene: a call for "Private Room Scene" with
  // goToSplashScreen false still loads "Splash Scene" then.
  const bool toSplash = goToSplashScreen || !hub;
  log::Info("Redirecting to {0}.", toSplash ? "splash screen" : description);
  PerRun<engine::Catalog>().LoadScene(toSplash ? "Splash Scene" : scene);
}

}  // namespace

Routine GameNetwork::ResponseMatchEnd(Shared<model::response::ResponseMatchEnd> response) {
  DebugLog("GameNetwork.ResponseMatchEnd - start");
  // Checked before any field is assigned, so a reply without a match leaves the current table and
  // match as they were.
  if (!response->responseMatch) throw Error("the match end carries no match");
  engine::Graph::Broadcast("REFRESH_AD_INVENTORY");
  table = response->responseTable;
  // This has to come before the ending, because BeginMatchEnd dereferences the players without a
  // check of its own.
  PassOverNulls(*response->responseMatch);
  match = response->responseMatch;
  co_await RunMatchEnd(response->responseMatchAction, false);
  DebugLog("GameNetwork.ResponseMatchEnd - end");
}

Routine GameNetwork::RunMatchEnd(Step lastAction, bool isReplay) {
  DebugLog("GameNetwork.RunMatchEnd - start");
  BeginMatchEnd();
  try {
    co_await StartRoutine(UpdateResponseMatchAction(lastAction, true, isReplay));
  } catch (const engine::RoutineFailed&) {
    // A table that has missed steps may be unable to show the last one, but the result needs only the record.
  }
  // Awaited outside the try block, so the result appears whether the last step played or failed.
  // Only RoutineFailed is absorbed; another exception skips the result and reaches the caller.
  co_await ShowMatchResult();
  DebugLog("GameNetwork.RunMatchEnd - end");
}

void GameNetwork::BeginMatchEnd() {
  matchEnded = true;
  nextExpectedResponseTime.reset();
  // FillBadge masks the other seats in such a lobby. The masks come off here, before the last
  // action and the result are shown.
  if (lobby->lobbyMasked) {
    for (const auto& [seat, player] : match->matchPlayers) {
      ParticipantManager::Instance()->GetParticipantByServerSeat(player->matchPlayerSeat)->Unmask(player);
    }
  }
}

Routine GameNetwork::ShowMatchResult() {
  // Waiting for the end of the frame lets the screenshot hold a fully drawn table, and taking it
  // before MatchEnded keeps the result out of the picture.
  co_await engine::EndOfFrame();
  if (const Handle<Hub> hub = Hub::Current()) hub->ScreenshotController()->TakeAScreenshot("table");
  co_await StartRoutine(GameController::Instance()->MatchEnded(match, lobby));
  matchEndSequenceComplete = true;
}

Routine GameNetwork::RunMatchReplay(Shared<model::response::ResponseMatchReplay> replay) {
  DebugLog("GameNetwork.RunMatchReplay - start");
  // Set before StartGame, because TakeSeat and FillBadge read the lobby during the opening.
  lobby = FindLobby(*gameConfig, *replay->responseMatch);
  if (lobby) {
    std::vector<Step> steps = replay->responseMatchActions;
    if (steps.empty()) throw Error("a replay needs at least one action");
    // The last action is held back for ReplayMatchEnd, which plays it as part of the ending. Of
    // five actions, four run in the loop and the fifth ends the match; with a single action the
    // loop does nothing.
    const Step last = steps.back();
    steps.pop_back();

    StartGame(replay->responseMatch, true);
    // StartGame only launches the opening, so without this wait the first steps would play over
    // the deal.
    co_await gameStartTask;
    co_await Seconds(0.5);
    for (const Step& step : steps) {
      co_await StartRoutine(UpdateResponseMatchAction(step, false, true));
      co_await Seconds(0.5);
    }
    co_await StartRoutine(ReplayMatchEnd(last, replay->responseWinPrompt));
  } else {
    log::Warning("GameNetwork.RunMatchReplay - Failed to get lobby from config.");
  }
  DebugLog("GameNetwork.RunMatchReplay - end");
}

Routine GameNetwork::ReplayMatchEnd(Step lastAction, Shared<model::MatchActionPrompt> winPrompt) {
  DebugLog("GameNetwork.ReplayMatchEnd - start");
  // Stored on the match first, since ShowMatchResult passes that same match on to MatchEnded.
  match->matchWinPrompt = winPrompt;
  co_await RunMatchEnd(lastAction, true);
  DebugLog("GameNetwork.ReplayMatchEnd - end");
}

void GameNetwork::GoToMainMenu(bool goToSplashScreen) { LeaveFor("Main Scene", "main menu", goToSplashScreen); }

void GameNetwork::GoToPrivateRoomScene() { LeaveFor("Private Room Scene", "Private Room", false); }

}  // namespace tilehaven::match
