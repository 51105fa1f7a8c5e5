/*
 * Plays out the end of a round without a winner as one timed routine. MatchEnded_Animation hands
 * Present to the base class's Run, which locks the buttons first and catches what Present throws.
 * Present then picks the buttons, fills one panel for each seat, lets profiles, figures and title
 * appear in turn, and finally unlocks the buttons and broadcasts what follows for the kind of
 * lobby. The order of the seats matters throughout, because panels are matched to them by
 * position.
 */
#include "match_screens/results/draw_screen.h"

#include "base/run_state_fwd.h"
#include "engine/graph/graph.h"
#include "match/driver/game_network.h"
#include "match_screens/results/local_standing.h"
#include "match_screens/results/result_participant.h"
#include "match_screens/results/seat_figures.h"
#include "model/config/lobby.h"
#include "platform/vendors/sign_in.h"
#include "ui/scene/tween_presets.h"

namespace tilehaven::match_screens {

using engine::Routine;
using engine::Seconds;
using ui::TweenPresets;

namespace {

// Adds the seat's total winnings to its chips: 500 chips and winnings of -500 give 0, which counts
// as bankrupt. Trainers leave before the score is read; for any other seat a score must exist.
void StampIfRuined(ResultParticipant& panel, const model::Lobby& lobby) {
  const model::MatchPlayer& seat = *panel.player;
  if (IsTrainer(seat, lobby)) return;
  const bool bankrupt = Sum(seat.matchPlayerChips, ScoreOf(seat)->matchPlayerTotalWinnings) <= 0;
  panel.AnimateBankruptcyOrDemotion(bankrupt, LosesItsRank(seat));
}

}  // namespace

DEFINE_CLASS(DrawScreen, "DrawScreen", FIELD(ShowDrawScreenDebugLog), METHOD(PlayAgain), METHOD(GoToMainMenu));

Routine DrawScreen::MatchEnded_Animation(Shared<model::MatchPlayer> myself, Shared<model::MatchPlayer> nextPlayer,
                                         Shared<model::MatchPlayer> previousPlayer, int kongMultiplier,
                                         Shared<model::Lobby> lobby) {
  return Run(Present({myself, nextPlayer, previousPlayer}, kongMultiplier, lobby), lobby);
}

void DrawScreen::PlayAgain() {
  if (MayPlayAgain()) match::GameNetwork::Instance()->PromptJoinTable();
}

// A drawn round is one of the room's rounds like any other: its way out is the room's.
void DrawScreen::GoToMainMenu() { LeaveResult(); }

// Run sets the ongoing flag before Present activates the screen, so a first run during a
// presentation leaves it visible. Without that test the screen would switch itself off just as it
// is being shown.
void DrawScreen::OnFirstRun() {
  Base::OnFirstRun();
  // A screen that was stored inactive first runs when its match has ended.
  if (!resultScreenAnimationOngoing) Owner().SetActive(false);
}

Routine DrawScreen::Present(std::vector<Shared<model::MatchPlayer>> seats, int kongMultiplier,
                            Shared<model::Lobby> lobby) {
  // The room's next round begins in the room, when everyone there is ready.
  ChooseButtons(!MustReturnToMenu(lobby, seats.at(0)) && !IsPrivateRoom(), Use<platform::SocialNetwork>().IsLoggedIn());
  HideEach(*this, {"@Header/Result", "@Header/Result/Title Text"});
  Enter();
  if (ShowDrawScreenDebugLog) {
    log::Info("GameController.MatchEnded_Draw");
    LogResult(*lobby, kongMultiplier, seats);
  }
  co_await Seconds(0.2);

  Get("@Header").SetActive(true);
  std::vector<Handle<ResultParticipant>> panels;
  for (const char* name : {"Your Results", "Player 2 Results", "Player 3 Results"}) {
    const Handle<ResultParticipant> panel = Get<ResultParticipant>(name);
    // The number of panels gathered so far is the index of the seat, so "Your Results" takes seat
    // 0, the local one. With fewer than three seats, at() throws and Run ends the presentation.
    panel->Init(seats.at(panels.size()), TAX_AMOUNT);
    TweenPresets::HideAllChildren(panel->Owner());
    panel->Owner().SetActive(true);
    panels.push_back(panel);
  }
  Owner().SetActive(true);
  for (const Handle<ResultParticipant>& panel : panels) {
    panel->AnimatePlayerProfile();
    // The profiles start 0.05 seconds apart, and the last is followed by 0.2, which makes 0.3
    // seconds for three panels.
    co_await Seconds(panel == panels.back() ? 0.2 : 0.05);
  }
  // Each panel's figures run as a routine of their own, so the three move together while this one
  // waits 1.2 seconds.
  for (const Handle<ResultParticipant>& panel : panels)
    StartRoutine(panel->AnimatePlayerStats(0, 0.4f, 0.3f, 0, false));
  co_await Seconds(1.2);

  TweenPresets::SlamFadeIn(Get("@Header/Result"), 5, 0.2f);
  Get("@Header/Result/Title Text").SetActive(true);
  PlaySound("SwordShing");
  co_await Seconds(0.1);
  ShakeResults();
  StampIfRuined(*panels.at(1), *lobby);
  StampIfRuined(*panels.at(2), *lobby);

  if (IsTournament()) {
    co_await Seconds(2);
    engine::Graph::Broadcast("TRIGGER_TOURNAMENT_RESULT");
  } else if (CurrentLobbyType().find("BOSS") != std::string::npos) {
    engine::Graph::Broadcast("TRIGGER_BOSS_RESULT");
  }
  // Run unlocks the buttons only after a failure, so a presentation that succeeds has to do it
  // here.
  SetAnimationOngoing(false);
  // A room's round shows the room's scores by itself, as after a win.
  if (IsPrivateRoom()) engine::Graph::Broadcast("SHOW_PRIVATE_ROOM_RESULT");
}

}  // namespace tilehaven::match_screens
