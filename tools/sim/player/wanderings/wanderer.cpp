#include "sim/player/wanderings/wanderer.h"

#include <algorithm>
#include <set>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "engine/canvas/controls/control.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/rectangle.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "match/driver/game_network.h"
#include "platform/clock.h"
#include "sim/player/game.h"
#include "sim/player/matches/landmarks.h"
#include "sim/player/matches/saboteur.h"
#include "sim/player/wanderings/inspector.h"
#include "ui/screen/ui_screen_controller.h"

namespace tilehaven::sim {
namespace {

using engine::SceneObject;

constexpr double LOOK_SECONDS = 0.5;
constexpr double TWICE = 0.15;
constexpr double RESTART = 0.02;
constexpr double ESCAPE = 0.12;
constexpr int FEWEST_STEPS_TO_HOME = 8;
constexpr int MOST_STEPS_TO_HOME = 16;
// For the way home, after the last fault has ended; a reply may have been delayed by up to 25 s.
constexpr double HOME_PATIENCE_SECONDS = 60;
// For an entry of the main menu to open its screen, with no fault about.
constexpr double ENTRY_SECONDS = 8;
constexpr double MENU_SETTLE_SECONDS = 5;
constexpr double LONGEST_MATCH_SECONDS = 1800;
// How often a player plays another match from a result before going home, and takes the boosts that it offers.
constexpr double PLAY_AGAIN = 0.4;
constexpr double PLAY_CHOSEN = 0.5;
// For a result to unlock its buttons, and for the boosts to open.
constexpr double RESULT_SECONDS = 20;

// The parts of the names of the buttons that lead back or out, and of those that pass the start-up.
constexpr std::string_view WAYS[] = {
    "close",   "exit",        "back btn",         "back arrow",   "cancel",           "main menu",
    "done",    "ok btn",      "no btn",           "leave",        "confirm",          "abandon",
    "unready", "view result", "[screen overlay]", "[background]", "[guest login btn]"};
// A screen that a tap anywhere passes, as a room's winners, hears it on its whole container.
constexpr std::string_view TAP_ANYWHERE = "[screen container]";
// The screens that make the main menu.
constexpr std::string_view HOME_SCREENS[] = {"Main Menu Screen", "Main Menu Header Screen"};

double Now() { return engine::Time::UnscaledNow(); }

bool IsPlayAgain(const SceneObject& button) { return ToLower(button.Name()).find("play again") != std::string::npos; }

bool IsBoostsPlay(const SceneObject& button) {
  if (button.Name() != "[Play Btn]") return false;
  const Handle<ui::UIScreenController> screen = button.FindInParents<ui::UIScreenController>();
  return screen && screen->Owner().Name() == "Chip Boost Screen";
}

bool IsWayBack(const SceneObject& button) {
  const std::string name = ToLower(button.Name());
  return name == TAP_ANYWHERE ||
         std::ranges::any_of(WAYS, [&](std::string_view way) { return name.find(way) != name.npos; });
}

bool TakesInput(const SceneObject& button) {
  return std::ranges::any_of(button.GetAll<engine::Control>(), &engine::Control::AcceptsInput);
}

bool IsOnHomeScreen(const SceneObject& button) {
  for (Handle<SceneObject> above = button.Parent(); above; above = above->Parent()) {
    if (std::ranges::find(HOME_SCREENS, above->Name()) != std::end(HOME_SCREENS)) return true;
  }
  return false;
}

// A mode's card beyond the edge of the main menu's strip, which takes a press once the strip is scrolled to it.
bool IsBeyondEdge(const Game& game, const SceneObject& button) {
  const Handle<engine::ScrollView> view = button.FindInParents<engine::ScrollView>(engine::Inactive::Skip);
  const Handle<engine::Rectangle> area = button.Get<engine::Rectangle>();
  if (!view || !area || !IsOnHomeScreen(button) || !game.person.CanTouch(view->Owner())) return false;
  return !view->Area().ScreenRect().Contains(area->ScreenRect().Center());
}

// What a player can press, on the main menu's strip also once scrolled to.
std::vector<Handle<SceneObject>> Reachable(const Game& game, bool (*filter)(const SceneObject&) = nullptr) {
  std::vector<Handle<SceneObject>> buttons = Pressables(game, filter);
  for (const Handle<SceneObject>& card : Pressables(game, filter, PressReach::ScrolledTo)) {
    if (!game.person.CanClick(card) && IsBeyondEdge(game, *card)) buttons.push_back(card);
  }
  return buttons;
}

std::set<const ui::UIScreenController*> ShowingScreens(const Game& game) {
  std::set<const ui::UIScreenController*> showing;
  for (const auto& screen : game.world.FindAll<ui::UIScreenController>()) {
    if (screen->Showing()) showing.insert(screen.Get());
  }
  return showing;
}

}  // namespace

Wanderer::Wanderer(Game& game, WanderingInspector& inspector, Saboteur& saboteur, uint64_t seed)
    : game(game), inspector(inspector), saboteur(saboteur), random(seed) {
  stepsToHome = random.Int(FEWEST_STEPS_TO_HOME, MOST_STEPS_TO_HOME + 1);
}

void Wanderer::Glance() {
  if (!inspector.IsCalm()) return saboteur.Glance(true, false);
  if (Use<platform::Clock>().SinceStart() > saboteur.LastFaultEnd()) game.StandIn().reachable = true;
}

void Wanderer::Step() {
  Glance();
  if (IsInMatch()) {
    if (PlayOn()) PlayAgainNowAndThen();
    return;
  }
  if (--stepsToHome < 0) {
    ComeHome();
    return;
  }
  const double draw = random.Double();
  if (draw < RESTART) return Restart();
  if (draw < RESTART + ESCAPE) return PressKey(random.Chance(TWICE));
  // Among the many buttons of the boosts, their Play would seldom be the one, and a player comes to play.
  if (const std::vector<Handle<SceneObject>> play = Pressables(game, IsBoostsPlay);
      !play.empty() && random.Chance(PLAY_CHOSEN)) {
    return inspector.Judge(play.front(), [&] { game.person.Click(play.front()); });
  }
  PressAny();
}

// With many modes the cards overflow the strip, and a player scrolls it to those beyond its edge.
void Wanderer::ScrollTo(const Handle<SceneObject>& card) {
  if (game.person.CanClick(card)) return;
  ++inspector.Tally().scrolls;
  log::Info("SCROLL: to {0}", card->Path());
  try {
    game.person.ScrollTo(card);
  } catch (const Error& error) {
    log::Info("SCROLL refused: {0}", error.what());
  }
}

// A match whose end came only in a snapshot, its end's message lost, shows its result all the same.
bool Wanderer::IsInMatch() const {
  const auto driver = match::GameNetwork::KnownInstance();
  return driver && driver->match && !driver->matchEnded && !driver->match->matchEndDate;
}

bool Wanderer::IsHome() {
  if (game.world.SceneName() != "Main Scene") return false;
  if (!quickPlay || !quickPlay->IsActiveInScene()) quickPlay = game.person.FindVisible("[Quick Play Btn]");
  return quickPlay && game.person.CanClick(quickPlay);
}

// Until its end, accepting every dialog on the way. False, at a dead end, when the match does not end.
bool Wanderer::PlayOn() {
  ++inspector.Tally().matches;
  const double limit = Now() + LONGEST_MATCH_SECONDS;
  while (IsInMatch()) {
    if (Now() >= limit) {
      inspector.DeadEnd(
          Format("the match does not end within {0:F0} s, with [{1}] open", LONGEST_MATCH_SECONDS, ScreenNames(game)));
      return false;
    }
    Glance();
    if (const Handle<SceneObject> dialog = Landmarks(game.person).DialogButton()) {
      log::Info("CLICK: {0}", dialog->Path());
      game.person.Click(dialog);
      game.RunSeconds(LOOK_SECONDS);
    } else if (game.RunUntil([this] { return game.player.IsAsked(); }, LOOK_SECONDS)) {
      game.player.Step();
    }
  }
  return true;
}

void Wanderer::PressAny() {
  const std::vector<Handle<SceneObject>> buttons = Reachable(game);
  if (buttons.empty()) return game.RunSeconds(LOOK_SECONDS);
  const Handle<SceneObject> button = buttons[random.Int(0, static_cast<int>(buttons.size()))];
  ScrollTo(button);
  const bool twice = random.Chance(TWICE);
  const auto again = [&] {
    log::Info("PRESS: once more");
    game.person.ClickAt(engine::Input::PointerPosition());
  };
  inspector.Judge(
      button,
      [&] {
        game.person.Click(button);
        if (engine::Input::TextEntry()) Type();
        if (twice) game.RunFrames(random.Int(0, 12));
      },
      twice ? std::function<void()>(again) : nullptr);
}

void Wanderer::PressKey(bool twice) {
  ++inspector.Tally().escapes;
  log::Info("PRESS: Escape{0}", twice ? " twice" : "");
  inspector.JudgeEscape([&] {
    game.person.PressKey(engine::Key::Escape);
    if (twice) {
      game.RunFrames(random.Int(0, 12));
      game.person.PressKey(engine::Key::Escape);
    }
    game.RunSeconds(LOOK_SECONDS);
  });
}

void Wanderer::Restart() {
  ++inspector.Tally().restarts;
  log::Info("RESTART");
  game.Restart();
  WanderingInspector::WatchScreens();
}

// A few letters, as for a room's code or a name.
void Wanderer::Type() {
  std::string text;
  for (int i = random.Int(1, 7); i > 0; --i) text += static_cast<char>('A' + random.Int(0, 26));
  game.person.Type(text);
}

Handle<SceneObject> Wanderer::WayBack() {
  const std::vector<Handle<SceneObject>> ways = Pressables(game, IsWayBack);
  if (ways.empty()) return nullptr;
  // An answer that quits is the last way; it restarts the player away from where the way was lost.
  std::vector<Handle<SceneObject>> others = ways;
  std::erase_if(others, [](const Handle<SceneObject>& button) { return button->Name() == "[Ok btn]"; });
  const auto& choice = others.empty() || random.Chance(0.2) ? ways : others;
  return choice[random.Int(0, static_cast<int>(choice.size()))];
}

// A result is left for the menu on the way home, and only now and then by a press: at times the player plays on from
// there first, or only looks at what playing on would cost.
void Wanderer::PlayAgainNowAndThen() {
  if (!random.Chance(PLAY_AGAIN)) return;
  const auto pressable = [this](bool (*filter)(const SceneObject&)) {
    Handle<SceneObject> found;
    const auto find = [&] {
      const std::vector<Handle<SceneObject>> buttons = Pressables(game, filter);
      if (!buttons.empty()) found = buttons.front();
      return bool(found);
    };
    return game.RunUntil(find, RESULT_SECONDS) ? found : nullptr;
  };
  for (const auto filter : {IsPlayAgain, IsBoostsPlay}) {
    const Handle<SceneObject> button = pressable(filter);
    if (!button) return;
    inspector.Judge(button, [&] { game.person.Click(button); });
    if (!random.Chance(PLAY_CHOSEN)) return;
  }
}

bool Wanderer::GoHome() {
  double since = Now();
  while (!IsHome()) {
    Glance();
    if (game.world.QuitRequested()) {
      Restart();
      continue;
    }
    if (IsInMatch()) {
      if (!PlayOn()) return false;
      PlayAgainNowAndThen();
      since = Now();
      continue;
    }
    if (Now() - std::max(since, saboteur.LastFaultEnd().TotalSeconds()) > HOME_PATIENCE_SECONDS) {
      inspector.DeadEnd(Format("the main menu cannot be reached from \"{0}\" with [{1}] open and the buttons [{2}]",
                               game.world.SceneName(), ScreenNames(game), Landmarks(game.person).Names()));
      return false;
    }
    const Handle<SceneObject> way = random.Chance(0.3) ? nullptr : WayBack();
    if (way) {
      log::Info("CLICK: {0}", way->Path());
      game.person.Click(way);
      game.RunSeconds(LOOK_SECONDS);
    } else {
      PressKey(false);
    }
  }
  return true;
}

bool Wanderer::OpenEachEntry() {
  std::vector<std::pair<std::string, Handle<SceneObject>>> entries;
  for (const Handle<SceneObject>& button : Reachable(game, IsOnHomeScreen)) {
    entries.emplace_back(button->Path(), button);
  }
  for (auto& [entry, button] : entries) {
    if (!GoHome()) return false;
    // The menu is made anew when the language changes.
    if (!button) {
      const std::vector<Handle<SceneObject>> buttons = Reachable(game, IsOnHomeScreen);
      const auto again = std::ranges::find(buttons, entry, &SceneObject::Path);
      if (again != buttons.end()) button = *again;
    }
    if (button) ScrollTo(button);
    // The menu hears its entries once its news have been told and ticked off, which a closed popup leaves to do.
    std::ignore = game.RunUntil([&] { return inspector.MenuState() == "menu: Idle"; }, MENU_SETTLE_SECONDS);
    if (!button || !game.person.CanClick(button) || !TakesInput(*button)) continue;
    const auto before = ShowingScreens(game);
    log::Info("ENTRY: {0}", entry);
    game.person.Click(button);
    const bool opens = game.RunUntil(
        [&] {
          const auto now = ShowingScreens(game);
          return game.world.SceneName() != "Main Scene" || game.world.QuitRequested() ||
                 std::ranges::any_of(now, [&](const auto* screen) { return !before.contains(screen); });
        },
        ENTRY_SECONDS);
    // The energy's button greys out as the energy fills up, and may do so under the pointer.
    if (!opens && button && !TakesInput(*button)) {
      log::Info("ENTRY greyed out as it was pressed: {0}", entry);
      continue;
    }
    if (!opens) {
      inspector.DeadEnd(Format("the main menu's {0} opens nothing, with [{1}] open", entry, ScreenNames(game)));
      return false;
    }
  }
  ++inspector.Tally().homecomings;
  return GoHome();
}

// A server out of reach, or in maintenance, answers nothing, so the figures are judged once the last fault has ended.
void Wanderer::AwaitCalm() {
  while (Use<platform::Clock>().SinceStart() <= saboteur.LastFaultEnd()) game.RunSeconds(LOOK_SECONDS);
  Glance();
}

bool Wanderer::ComeHome() {
  stepsToHome = random.Int(FEWEST_STEPS_TO_HOME, MOST_STEPS_TO_HOME + 1);
  inspector.SetCalm(true);
  saboteur.BeginMatch();
  const bool home = GoHome() && (AwaitCalm(), inspector.JudgeFigures(), OpenEachEntry());
  inspector.SetCalm(false);
  return home;
}

}  // namespace tilehaven::sim
