#include "sim/player/matches/visitor.h"

#include "base/log.h"
#include "engine/render/display.h"
#include "match/driver/game_network.h"
#include "match/seats/participant_manager.h"
#include "sim/player/game.h"
#include "sim/player/matches/landmarks.h"

namespace tilehaven::sim {
namespace {

using engine::SceneObject;
using standin::Mode;

constexpr double LOOK_SECONDS = 0.5;
// A button that is still sliding in would be gone from under the pointer.
constexpr double AIM_SECONDS = 0.5;
constexpr double TAP_TWICE = 0.1;
constexpr double FIDGET = 0.04;
constexpr double PLAY_AGAIN = 0.75;

}  // namespace

Visitor::Visitor(Game& game, uint64_t seed, Mode mode) : game(game), random(seed), mode(mode) {}

void Visitor::Step() {
  if (FindTheWay()) return;
  if (game.RunUntil([this] { return game.player.IsAsked(); }, LOOK_SECONDS)) {
    game.player.Step();
    MaybeTapAgain();
  } else if (!game.player.SeesPrompt() && random.Chance(FIDGET)) {
    Fidget();
  }
}

bool Visitor::FindTheWay() {
  const Landmarks here(game.person);
  Handle<SceneObject> button = here.DialogButton();
  if (!button) button = here.MenuButton();
  if (button && button->Name() == "[Quick Play Btn]" && mode == Mode::Bloodbath) {
    button = here.Button("Bloodbath Button");
  }
  // A stray tap may open an event's page, whose play button leads to another mode than was chosen.
  for (const std::string page : {"Tournament Lobby", "BossScreen"}) {
    if (!button || mode == Mode::Bloodbath || button->Path().find(page) == std::string::npos) continue;
    if (const Handle<SceneObject> back = here.Button(page + "/[Close Btn]")) button = back;
  }
  if (!button && mayLeaveResult && (button = here.ResultExit()) && random.Chance(PLAY_AGAIN)) {
    for (const char* name : {"Play Again Btn", "[Play Again Btn]"}) {
      if (const Handle<SceneObject> again = here.Button(name)) button = again;
    }
  }
  if (!button) return false;
  if (button->Name() == "[Play Btn]") ChooseExtras();
  Press(button);
  return true;
}

// The first card of a row is the one for none. A bloodbath is played with and without a swap.
void Visitor::ChooseExtras() {
  game.RunSeconds(AIM_SECONDS);
  const bool swaps = mode == Mode::Swap || (mode == Mode::Bloodbath && random.Chance(0.25));
  for (const auto& [name, any] : {std::pair("[Chip Boosts]", random.Chance(0.5)), std::pair("[Tile Swaps]", swaps)}) {
    const Handle<SceneObject> row = game.person.FindVisible(name);
    if (!row || row->ChildCount() < 2) continue;
    SceneObject& card = row->ChildAt(any ? random.Int(1, row->ChildCount()) : 0);
    if (game.person.CanClick(card)) game.person.Click(card);
  }
}

void Visitor::Press(const Handle<SceneObject>& button) {
  game.RunSeconds(AIM_SECONDS);
  if (!button || !game.person.CanClick(button)) return;
  log::Info("CLICK: {0}", button->Path());
  game.person.Click(button);
  MaybeTapAgain();
  game.RunSeconds(LOOK_SECONDS);
}

void Visitor::MaybeTapAgain() {
  if (!random.Chance(TAP_TWICE)) return;
  game.RunFrames(random.Int(0, 12));
  log::Info("CLICK: once more");
  game.person.ClickAt(engine::Input::PointerPosition());
}

// At the table only, and not where a result or a dialog may have come under the pointer.
void Visitor::Fidget() {
  const auto driver = match::GameNetwork::KnownInstance();
  if (!driver || !driver->match || driver->match->matchEndDate) return;
  // The button that leaves the table then lies over the hand.
  if (match::GameNetwork::GetMatchPlayerMe()->matchPlayerBloodBathResigned) return;
  const match::Tiles hand = match::ParticipantManager::Instance()->Player->HandRow->TileList;
  log::Info("CLICK: out of turn");
  if (hand.empty() || random.Chance(0.25)) {
    const engine::Vec2 place(random.Float(0.2f, 0.8f), random.Float(0.05f, 0.6f));
    return game.person.ClickAt(place * engine::Vec2(engine::Display::Size()));
  }
  const Handle<match::Tile> tile = hand.at(random.Int(0, static_cast<int>(hand.size())));
  if (random.Chance(0.3)) return game.player.DiscardByDrag(tile);
  game.player.Tap(tile);
  if (tile && random.Chance(0.5)) game.player.Tap(tile);
}

}  // namespace tilehaven::sim
