/*
 * Looks after the widgets over the table: it wakes the prompt panels, opens the settings and
 * reports a poor connection. A repeating timer calls UpdatePing, which reads the session and
 * passes its state to ShowConnection. Reset only hides or clears the panels and leaves the
 * indicator to the timer.
 */
#include "match/hud/match_ui.h"

#include "core/session/network_controller.h"
#include "engine/animation/animator.h"
#include "engine/graph/graph.h"
#include "match/hud/exceeded_tiles_ui.h"
#include "match/hud/meld_choices_ui.h"
#include "match/hud/player_actions_ui.h"
#include "match/input/tile_swap_handler.h"

namespace tilehaven::match {
namespace {

constexpr float PING_PERIOD = 5;
constexpr int64_t WEAK_PING = 300;
constexpr int64_t BAD_PING = 600;

// Each panel sets itself up when it is first active, and then hides.
template <class... Panels>
void WakePanels() {
  // A panel that was already created is left alone, since activating it again would not run its
  // setup and so would not hide it.
  for (const Handle<engine::Component>& panel : {Handle<engine::Component>(Panels::Instance())...}) {
    if (!panel->WasCreated()) panel->Owner().SetActive(true);
  }
}

}  // namespace

DEFINE_CLASS(MatchUI, "MatchUI");

void MatchUI::OnCreate() {
  Base::OnCreate();
  WakePanels<PlayerActionsUI, MeldChoicesUI, match::TileSwapHandler, ExceededTilesUI>();
  BindButton("Settings Btn", {this, &Self::SettingsButtonClicked});
  BindVariable(networkAnim, "[Network Indicator]");
  CallEvery(0, PING_PERIOD, [this] { UpdatePing(); });
}

void MatchUI::Reset() {
  PlayerActionsUI::Instance()->SetVisible(false, false);
  MeldChoicesUI::Instance()->SetVisible(false, false, false);
  ExceededTilesUI::Instance()->ResetAll();
}

void MatchUI::SettingsButtonClicked() { engine::Graph::Broadcast("OPEN_MINI_SETTING"); }

void MatchUI::UpdatePing() {
  const Handle<core::NetworkController> session = core::NetworkController::Instance();
  // Having no session counts as disconnected, so the ping of 0 given here does not pass for a good
  // one.
  ShowConnection(session && session->IsConnected(), session ? session->GetPing() : 0);
}

void MatchUI::ShowConnection(bool connected, int64_t pingMillis) {
  // A lost connection is bad whatever the ping. Otherwise 299 shows nothing, 300 to 599 is weak,
  // and 600 or more is bad.
  const bool bad = !connected || pingMillis >= BAD_PING;
  const bool shown = bad || pingMillis >= WEAK_PING;
  networkAnim->Owner().SetActive(shown);
  if (shown) networkAnim->SetTrigger(bad ? "Bad Connection" : "Weak Connection");
}

}  // namespace tilehaven::match
