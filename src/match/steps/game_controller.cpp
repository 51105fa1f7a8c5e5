/*
 * Prepares the table for a match, clears it and keeps its camera fitted to the display. Creation
 * sets the language, looks up the GameNetwork and picks a camera, then the first run empties the
 * table and connects the local seat's timer bar to its expiry handler. From then on each frame
 * compares the display's shape with the stored wideScreen flag.
 */
#include "match/steps/game_controller.h"

#include "base/run_state_fwd.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "match/driver/game_network.h"
#include "match/hud/match_hint_view_controller.h"
#include "match/hud/match_ui.h"
#include "match/hud/table_ui.h"
#include "match/indicators/last_discarded_indicator.h"
#include "match/indicators/timer_bar.h"
#include "match/indicators/turn_indicator.h"
#include "match/input/discard_tile_handler.h"
#include "match/input/tile_swap_handler.h"
#include "match/skins/match_customizable_handler.h"
#include "match/steps/match_end_screens.h"
#include "match/steps/step_helpers.h"
#include "match/tiles/tile_manager.h"
#include "platform/preferences.h"
#include "services/localization/localization_dictionary.h"

namespace tilehaven::match {
namespace {

// The display's size read once, as it is asked at every frame.
bool IsWideScreen() {
  const engine::Vec2 size = engine::Display::Size();
  // A display of 1920 by 1080 has a ratio of about 1.78 and counts as wide, while 2048 by 1536 has
  // 1.33 and does not.
  return size.x / size.y > 1.62f;
}

void Deactivate(const Handle<engine::Component>& panel) {
  if (panel) panel->Owner().SetActive(false);
}

}  // namespace

DEFINE_CLASS(GameController, "GameController", FIELD(ShowGameControllerDebugLog), FIELD(hintViewController));

void GameController::OnCreate() {
  Base::OnCreate();
  const std::string language = Use<platform::Preferences>().GetString("game.language");
  if (const auto texts = services::LocalizationDictionary::Instance()) {
    texts->SetLanguage(language.empty() ? "loc_en" : language);
  }
  gameNetwork = Get<GameNetwork>();
  ChooseCamera();
}

void GameController::OnFirstRun() {
  Reset();
  MySeatView()->TimerBar->SetCallback({this, &GameController::PlayerTimerBar_Expired});
}

// A window can change its shape in the middle of a match.
void GameController::OnFrame() {
  // Choosing walks through the scene's cameras, so it is done only when the shape has crossed the
  // limit.
  if (wideScreen != IsWideScreen()) ChooseCamera();
}

void GameController::ChooseCamera() {
  wideScreen = IsWideScreen();
  // Inactive cameras are included, since the one to switch on now may be the one that was switched
  // off before.
  for (const auto& camera : engine::World::Current().FindAll<engine::Camera>(engine::Inactive::Include)) {
    engine::SceneObject& object = camera->Owner();
    if (object.Name() == "Main Camera_3P") object.SetActive(wideScreen);
    if (object.Name() == "Main Camera_3P iPad") object.SetActive(!wideScreen);
  }
  // Read after the switching above, so that the tiles get the camera that is active now.
  TileManager::Camera = engine::Camera::Main();
}

// Each part is looked up and passed over when it is absent, so a table that lacks some of them can
// still be reset.
void GameController::Reset() {
  // Lets the next bloodbath change its music at its first win again.
  IsBBPostHuBGMPlaying = false;
  if (const auto tiles = TileManager::Instance()) tiles->ResetAll();
  if (const auto counters = match::TableUI::Instance()) counters->Reset();
  if (const auto seats = ParticipantManager::Instance()) seats->Reset();
  const Handle<DiscardTileHandler> discards = DiscardTileHandler::Instance();
  if (discards) discards->Reset();
  if (const auto marker = LastDiscardedIndicator::Instance()) marker->SetVisible(false);
  // Follows the handler's own reset, so that discarding ends up forbidden whatever state that
  // leaves.
  if (discards) discards->SetAllowDiscarding(false);
  if (const auto swap = TileSwapHandler::Instance()) swap->Reset();
  if (const auto hud = match::MatchUI::Instance()) hud->Reset();
  if (const auto compass = TurnIndicator::Instance()) compass->HideDirection();
  if (const auto skins = Get<MatchCustomizableHandler>()) skins->Reset();
  Deactivate(FindByClassName(WinResults::CLASS_NAME));
  Deactivate(FindByClassName(DrawResults::CLASS_NAME));
  Deactivate(hintViewController);
}

// Can be asked only while gameNetwork holds a match.
bool GameController::IsBloodBath() const { return gameNetwork->match->matchBloodBath; }

void GameController::LogHandComparison() {
  if (ShowGameControllerDebugLog) PrintHandComparison();
}

}  // namespace tilehaven::match
