/*
 * Shows the result of every seat and keeps the buttons locked while the figures roll. Fill reads
 * the match and lobby from the driver, sets up the buttons and starts one routine per seat; each
 * seat ends in OnRowDone, and the last one raises onAnimationComplete. That event does not unlock
 * anything here: the buttons come back through SetAnimationOngoing, which the graph action
 * UpdateBloodBathAnimationStatus calls. The screen can also step aside for the table, where
 * RevealTiles opens the other hands and takes a screenshot.
 */
#include "match_screens/bloodbath/result_screen.h"

#include <algorithm>

#include "core/device/screenshot_controller.h"
#include "core/hub/game_client.h"
#include "engine/graph/graph.h"
#include "match/driver/game_network.h"
#include "match/driver/shown_match_id.h"
#include "match/seats/participant_manager.h"
#include "match_screens/bloodbath/result_row.h"
#include "match_screens/results/local_standing.h"
#include "match_screens/results/tile_reveal.h"
#include "model/match/response_match_action.h"
#include "services/sound/sound_manager.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::match_screens {

using core::GameClient;
using engine::Graph;
using match::GameNetwork;

namespace {

using ResultScreen = BloodBathResultScreenController;

class OpenBloodBathResultScreen final : public ui::OpenScreen<ResultScreen> {
  DECLARE_CLASS(OpenBloodBathResultScreen, OpenScreen);

  EventParam onMatchHistoryClicked, onViewTableClicked, onAnimationComplete;

 private:
  Option BuildOption() override {
    return {.onViewTableClicked = Raises(onViewTableClicked),
            .onMatchHistoryClicked = Raises(onMatchHistoryClicked),
            .onAnimationComplete = Raises(onAnimationComplete)};
  }
};

// In a private room, the first showing also leads on to the room's scores.
class ShowBloodBathResultScreen final : public ui::ShowScreen {
  DECLARE_CLASS(ShowBloodBathResultScreen, ShowScreen);

  ShowBloodBathResultScreen() : ShowScreen(ResultScreen::Kind()) {}

  BoolParam hasPrivateRoomResultShown;
  EventParam showPrivateRoomResult;

 private:
  void Run(Handle<ui::ScreenBase> screen) override {
    if (!screen) return;
    ShowScreen::Run(screen);
    if (!IsPrivateRoom() || hasPrivateRoomResultShown.Get()) return;
    // The flag is a graph parameter and is set before the event is raised, so showing the screen
    // again, as after a look at the table, does not lead to the room's scores a second time.
    hasPrivateRoomResultShown.Set(true);
    GetGraph().RaiseAfter(showPrivateRoomResult.name, 1);
  }
};

class UpdateBloodBathAnimationStatus final : public engine::Action {
  DECLARE_CLASS(UpdateBloodBathAnimationStatus, Action);

  engine::BoolParam animationOngoing;

 private:
  void OnEnter() override {
    // The action finishes whether or not the screen is open, so the graph is never held up here.
    Finish();
    if (const auto screen = ResultScreen::Current()) screen->SetAnimationOngoing(animationOngoing.Get());
  }
};

DEFINE_CLASS(OpenBloodBathResultScreen, "Nimbra.Tilehaven.UI.OpenBloodBathResultScreen", FIELD(onMatchHistoryClicked),
             FIELD(onViewTableClicked), FIELD(onAnimationComplete));
DEFINE_CLASS(ShowBloodBathResultScreen, "Nimbra.Tilehaven.UI.ShowBloodBathResultScreen",
             FIELD(hasPrivateRoomResultShown), FIELD(showPrivateRoomResult));
DEFINE_CLASS(UpdateBloodBathAnimationStatus, "Nimbra.Tilehaven.UI.UpdateBloodBathAnimationStatus",
             FIELD(animationOngoing));

}  // namespace

DEFINE_CLASS(BloodBathResultScreenController, "Nimbra.Tilehaven.UI.BloodBathResultScreenController");

void BloodBathResultScreenController::Register(engine::Registries& registries) {
  registries.components.Add<BloodBathParticipantResultsViewController>();
  ui::AddScreen<OpenBloodBathResultScreen, ShowBloodBathResultScreen, UpdateBloodBathAnimationStatus>(registries);
}

void BloodBathResultScreenController::Fill() {
  match = GameNetwork::Instance()->match;
  lobby = GameNetwork::Instance()->lobby;
  services::SoundManager::PostEvent("ResultScreenBG");
  Child("[MatchID]").SetText(match::ShownMatchID(*match));

  const bool mustStop = MustReturnToMenu(lobby, GameNetwork::GetMatchPlayerMe(), "BOSS_BLOODBATH");
  // Playing again is offered only outside private rooms and when nothing forces the player back to
  // the menu.
  Child("[Play Again Btn]").SetActive(!mustStop && !IsPrivateRoom());
  Child("[Share Btn]").SetActive(CanShareScreenshots());
  Child("[Save Screenshot Btn]").SetActive(!CanShareScreenshots());
  // The history has a page for each win, so its button is hidden when no step is one. Steps can be
  // null and are tested first.
  Child("[History Btn]").SetActive(std::ranges::any_of(match->matchActions, [](auto& step) {
    return step && IsWin(*step);
  }));
  Child("[Result Btn]").SetActive(IsPrivateRoom());
  // Comes last because it reads the match and lobby stored above.
  UpdateBloodBathResults();
}

void BloodBathResultScreenController::Bind() {
  const auto broadcastOn = [this](std::string_view button, const char* event) {
    Child(button).OnClick(this, [event] { Graph::Broadcast(event); });
  };
  Child("[Play Again Btn]").OnClick(this, &Self::PlayAgain);
  broadcastOn("[Share Btn]", "SHARE_SCREENSHOT");
  broadcastOn("[Save Screenshot Btn]", "SAVE_SCREENSHOT");
  Report("[History Btn]", &Option::onMatchHistoryClicked);
  Child("[View Table Btn]").OnClick(this, &Self::ViewTable);
  Child("[Screen Overlay]").OnClick(this, &Self::ViewResult);
  Child("[Exit Btn]").OnClick(this, &Self::GoToMainMenu);
  broadcastOn("[Result Btn]", "TRIGGER_PM_RESULT");
}

void BloodBathResultScreenController::SetAnimationOngoing(bool ongoing) {
  // The flag backs up the hidden buttons: PlayAgain, GoToMainMenu and ViewTable test it as well.
  resultScreenAnimationOngoing = ongoing;
  Child("[Buttons Container]").SetActive(!ongoing);
}

void BloodBathResultScreenController::UpdateBloodBathResults() {
  using Row = BloodBathParticipantResultsViewController;
  // Rows still rolling from an earlier call have to stop before the counter is set, or their
  // OnRowDone would lower the new count.
  StopAllRoutines();
  // Counts all players before any row starts, because OnRowDone can already run inside the loop.
  // With four players of whom one has no row, the loop takes it to 3 and the three routines bring
  // it to 0. With no players the buttons are shown at once.
  runningRows = match->matchPlayers.size();
  SetAnimationOngoing(runningRows > 0);

  const Shared<model::MatchPlayer> me = GameNetwork::GetMatchPlayerMe();
  const engine::SceneObject& rows = *Child("[Participants Container]");
  int next = 1;
  for (const Shared<model::MatchPlayer>& player : match->matchPlayers.Values()) {
    Handle<Row> row;
    if (player && player->matchPlayerSeat < rows.ChildCount()) {
      // The local player takes the first child and the others follow from 1. A null player, or one
      // whose seat or place lies beyond the container's children, gets no row.
      const int place = me && player->matchPlayerID == me->matchPlayerID ? 0 : next++;
      if (place < rows.ChildCount()) row = rows.ChildAt(place).Get<Row>();
    }
    if (row) {
      StartRoutine(row->Populate(lobby, player, {this, &Self::OnRowDone}));
    } else {
      OnRowDone();  // Nobody may wait for a seat that has no row.
    }
  }
}

void BloodBathResultScreenController::OnRowDone() {
  if (--runningRows == 0) option.onAnimationComplete();
}

void BloodBathResultScreenController::PlayAgain() {
  // Tested before the count goes up, so a refused click does not add a match to the session.
  if (resultScreenAnimationOngoing) return log::Info("Unable to start new match! Result screen animation is ongoing.");
  ++GameClient::Current()->CurrentSessionMatchCount;
  GameNetwork::Instance()->PromptJoinTable();
}

void BloodBathResultScreenController::GoToMainMenu() {
  if (resultScreenAnimationOngoing) return log::Info("Unable to leave screen! Result screen animation is ongoing.");
  ++GameClient::Current()->CurrentSessionMatchCount;
  // Outside private rooms the driver handles the way out. A private room either announces its
  // winner, if its matches are finished, or goes on to the next one, and only in that last case
  // does the screen close itself here.
  if (!IsPrivateRoom()) return GameNetwork::GoToMainMenu(false);
  if (CheckPrivateRoomMatchFinished()) return Graph::Broadcast("TRIGGER_PRIVATE_ROOM_WINNER");
  Graph::Broadcast("TRIGGER_PRIVATE_ROOM_CONTINUE");
  Close();
}

bool BloodBathResultScreenController::CheckPrivateRoomMatchFinished() {
  return match_screens::CheckPrivateRoomMatchFinished();
}

void BloodBathResultScreenController::ViewTable() {
  if (resultScreenAnimationOngoing) return;
  // Hides the container only and leaves the screen open, so that a click on the overlay can bring
  // the result back through ViewResult.
  Child("[Screen Container]").SetActive(false);
  Graph::Broadcast("REVEAL_TILES");
}

void BloodBathResultScreenController::ViewResult() {
  // Ignored while the hands are being opened, so the result does not cover the table before its
  // screenshot is taken.
  if (!isRevealTilesAnimating) Child("[Screen Container]").SetActive(true);
}

void BloodBathResultScreenController::RevealTiles() {
  const Shared<model::MatchPlayer> me = GameNetwork::GetMatchPlayerMe();
  // Without the local player's reveal mark nothing is opened and no screenshot follows; the flag
  // stays false and ViewResult works right away.
  if (!me || !me->matchPlayerRevealTiles) return;

  // The revealed hands came with a new record.
  float longest = 0;
  for (const Shared<model::MatchPlayer>& player : GameNetwork::Instance()->match->matchPlayers.Values()) {
    const auto view = match::ParticipantManager::Instance()->GetParticipantByServerSeat(player->matchPlayerSeat);
    // The local player's view is left out. The hands open side by side, so the longest one sets
    // the wait: 0.6 and 1.1 seconds give 1.1.
    if (!view->IsPlayer()) longest = std::max(longest, LayHandOpen(*view, *player));
  }
  isRevealTilesAnimating = true;
  CallAfter(longest, [this] {
    isRevealTilesAnimating = false;
    GameClient::Current()->ScreenshotController()->TakeAScreenshot("table");
  });
}

}  // namespace tilehaven::match_screens
