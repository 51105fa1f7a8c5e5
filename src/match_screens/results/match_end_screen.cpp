/*
 * Holds what result screens share: the run around a presentation, the entrance, the choice of
 * buttons and the switch between result and table. Run is the frame: it takes the lobby's tax,
 * shows the result, locks the buttons and awaits the derived screen's routine, which calls helpers
 * such as Enter and ShakeResults. The ongoing flag ties these together, since it hides the
 * buttons, holds back a new match and keeps a first run from replacing the tax rate.
 */
#include "match_screens/results/match_end_screen.h"

#include "base/run_state_fwd.h"
#include "engine/graph/graph.h"
#include "engine/render/display.h"
#include "engine/text/label_3d.h"
#include "engine/tween/pose_tweens.h"
#include "match/driver/game_network.h"
#include "match/hud/table_ui.h"
#include "match_screens/results/seat_figures.h"
#include "model/config/lobby.h"
#include "platform/random.h"
#include "services/localization/localization_dictionary.h"
#include "services/sound/audio_system.h"
#include "ui/scene/tween_presets.h"

namespace tilehaven::match_screens {

using engine::Graph;
using services::AudioSystem;

DEFINE_CLASS(MatchEndScreen, "MatchEndScreen", FIELD(screenContainer), FIELD(tableViewContainer), METHOD(ViewTable),
             METHOD(ViewResult), METHOD(SaveScreenshot), METHOD(ShareScreenshot));

// Both punch names play the same "ResultPunch" sound. Coins and punches get a random pitch from
// 0.8 to 1.2, so repeated ones differ; other sounds play with the defaults.
void MatchEndScreen::PlaySound(const std::string& soundname) {
  const auto anyPitch = [] { return Use<platform::Random>().Float(0.8f, 1.2f); };
  if (soundname == "CoinsQuick") {
    AudioSystem::PlaySound(soundname, 1, 0, anyPitch());
  } else if (soundname == "ResultPunch" || soundname == "HeavyCardboardPunch") {
    AudioSystem::PlaySound("ResultPunch", 0.5f, 0, anyPitch());
  } else {
    AudioSystem::PlaySound(soundname);
  }
}

// Flag and buttons change together here, so the buttons are hidden exactly while an animation is
// marked as ongoing. Setting the flag alone would break that.
void MatchEndScreen::SetAnimationOngoing(bool ongoing) {
  resultScreenAnimationOngoing = ongoing;
  ButtonContainerSetActive(!ongoing);
}

void MatchEndScreen::ButtonContainerSetActive(bool active) { Get("[Buttons Container]").SetActive(active); }

void MatchEndScreen::ViewTable() {
  ShowResultContainer(false);
  Graph::Broadcast("REVEAL_TILES");
}

void MatchEndScreen::ViewResult() {
  ShowResultContainer(true);
  // A label that is shown again is translated again, which loses its number.
  for (const auto& tax : screenContainer->FindAllInChildren<services::Localize>()) {
    tax->SubstituteHash(TaxPercent(TAX_AMOUNT));
  }
}

void MatchEndScreen::SaveScreenshot() { Graph::Broadcast("SAVE_SCREENSHOT"); }

void MatchEndScreen::ShareScreenshot() { Graph::Broadcast("SHARE_SCREENSHOT"); }

void MatchEndScreen::OnCreate() {
  if (!screenContainer) log::Error("ResultsScreen screenContainer is null");
}

// During a presentation Run has already set the tax of the lobby it was given, and the driver's
// lobby must not overwrite it.
void MatchEndScreen::OnFirstRun() {
  const auto driver = match::GameNetwork::Instance();
  if (driver && driver->lobby && !resultScreenAnimationOngoing) TAX_AMOUNT = driver->lobby->lobbyTax;
}

// The lock is set before the presentation is awaited, and a presentation that succeeds must
// release it itself.
engine::Routine MatchEndScreen::Run(engine::Routine presentation, Shared<model::Lobby> lobby) {
  if (lobby) TAX_AMOUNT = lobby->lobbyTax;
  ShowResultContainer(true);
  SetAnimationOngoing(true);
  try {
    co_await presentation;
  } catch (const std::exception& error) {
    log::Error("Cannot show the result of the match: {0}", error.what());
    // After a failure the buttons come back, so the player can still leave a result that was only
    // partly shown.
    SetAnimationOngoing(false);
  }
}

void MatchEndScreen::Enter() {
  if (const auto hud = match::TableUI::Instance()) Get("MatchID").SetText(hud->GetRichText3D("MatchID")->Text());
  ui::TweenPresets::HideAllChildren(Get("Results Container"));
  const ui::Node backing = Get("@Backing");
  // The resting place is read before FlyIn starts to move the backing, because ReturnAfter needs
  // the position from before the flight.
  const engine::Vec3 place = backing->AnchoredPosition();
  const float screenHeight = static_cast<float>(engine::Display::Size().y);
  ReturnAfter(ui::TweenPresets::FlyIn(backing, 0, -screenHeight, 0, 0.3f), backing, place);
}

// Sharing and saving exclude each other: one of the two buttons is shown, depending on canShare.
void MatchEndScreen::ChooseButtons(bool canPlayAgain, bool canShare) {
  const ui::Node buttons = Get("[Buttons Container]");
  buttons.FindChild("Play Again Btn").SetActive(canPlayAgain);
  buttons.FindChild("FB Share Btn").SetActive(canShare);
  buttons.FindChild("Save Screenshot Btn").SetActive(!canShare);
}

void MatchEndScreen::ShakeResults() {
  engine::ShakePosition(Get("Results Container"), 0.5f, 10, 50, 90);
  engine::ShakeRotation(Get("Results Container"), 0.5f, 5, 50, 90);
}

bool MatchEndScreen::MayPlayAgain() const {
  if (resultScreenAnimationOngoing) log::Info("Unable to start new match! Result screen animation is ongoing.");
  return !resultScreenAnimationOngoing;
}

// The two containers are always switched in opposite directions, and one that is not set is
// skipped.
void MatchEndScreen::ShowResultContainer(bool shown) {
  if (screenContainer) screenContainer->SetActive(shown);
  if (tableViewContainer) tableViewContainer->SetActive(!shown);
}

}  // namespace tilehaven::match_screens
