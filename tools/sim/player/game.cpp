#include "sim/player/game.h"

#include <algorithm>

#include "base/format.h"
#include "base/run_state.h"
#include "engine/render/display.h"
#include "engine/scene/time.h"
#include "match/driver/game_network.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/sqlite_preferences.h"
#include "ui/screen/ui_screen_controller.h"

namespace tilehaven::sim {
namespace {

// With every countdown run to its end, a match takes less.
constexpr double LONGEST_MATCH_SECONDS = 1800;

}  // namespace

// `Uncaught error in a routine of Participant:` is no screen error, while the same opening with a
// context outside the table is one.
bool IsScreenError(std::string_view line) {
  // What the engine logs for a hook, a routine, a tween, a listener or a call that threw, and the HTTP client for a
  // reply whose handler did.
  constexpr std::string_view UNCAUGHT = "Uncaught error in ";
  constexpr std::string_view HANDLER = "exception : ";
  // The table's own routines refuse a step, and then ask for the whole match.
  constexpr std::string_view TABLE[] = {
      "the match driver:", "a routine of GameNetwork:", "a routine of GameController:", "a routine of Participant:",
      "a routine of ParticipantPlayer:"};
  if (line.starts_with(HANDLER)) return true;
  if (!line.starts_with(UNCAUGHT)) return false;
  const std::string_view context = line.substr(UNCAUGHT.size());
  // The colon that ends each entry keeps a name from covering longer ones, which is why
  // ParticipantPlayer is listed beside Participant.
  return std::ranges::none_of(TABLE, [&](std::string_view table) { return context.starts_with(table); });
}

bool IsUndecodable(std::string_view line) {
  constexpr std::string_view UNDECODABLE[] = {"Error decompressing bytes", "Invalid JSON", "ResponsePacket"};
  return std::ranges::any_of(UNDECODABLE, [&](std::string_view part) { return line.find(part) != line.npos; });
}

Game::Game(GameOptions given) : Stage({.seed = given.seed}), player(*this, given.seed), options(std::move(given)) {
  if (!options.dataDir.empty()) platform::MakePrivateDir(options.dataDir);
  // `link` stays empty with a real server, and Restart and StandIn go by that.
  if (!HasRealServer()) {
    link.emplace(platform, standin::ServerOptions{.seed = options.seed,
                                                  .dataDir = options.dataDir.empty() ? "" : options.dataDir / "standin",
                                                  .vary = options.vary});
  }
  Launch();
  // Has to follow Launch: with a data folder, Launch puts another store in place, and a language
  // set earlier would stay in the old one.
  if (!options.language.empty()) Use<platform::Preferences>().SetString("game.language", options.language);
}

void Game::Launch() {
  if (HasRealServer()) {
    UseRealPlatform();
  } else if (!options.dataDir.empty()) {
    Provide<platform::Preferences>(platform::OpenPreferences(options.dataDir / "preferences.db"));
  }
  engine::Display::SetSize(options.width, options.height);
  application.emplace().Start();
}

// The desktop's services take the place of the virtual ones, and each frame takes its real time.
void Game::UseRealPlatform() {
  platform::ProvideDesktopServices({.httpUrl = options.httpUrl,
                                    .socketUrl = options.socketUrl,
                                    .dataDir = options.dataDir,
                                    .galleryDir = options.dataDir});
  // Restart builds the world anew, so each Launch has to subscribe again.
  world.On(engine::Phase::Draw).Subscribe(NO_OWNER, [this] { pacer.WaitForNextFrame(); });
}

void Game::Restart() {
  if (link) link->Cut();
  application.reset();
  std::destroy_at(&world);
  platform.Restart();
  std::construct_at(&world);
  Launch();
}

// A condition that already holds returns without running a frame.
void Game::Await(std::string_view what, const std::function<bool()>& condition, double seconds) {
  if (!RunUntil(condition, seconds)) throw Error(Format("waited in vain for {0}", what));
}

void Game::WaitFor(const std::string& name, double seconds) {
  Await(name, [&] { return person.Sees(name); }, seconds);
}

void Game::LogIn(const std::string& name) {
  // A later start skips these.
  const std::string steps[] = {"[Confirm Btn]", "[Guest Login Btn]", "[Input Field]"};
  const auto isAtMenu = [this] { return person.Sees("[Quick Play Btn]"); };
  const auto canClick = [this](const std::string& step) { return person.CanClick(step); };
  while (true) {
    Await("the main menu", [&] { return isAtMenu() || std::ranges::any_of(steps, canClick); });
    if (isAtMenu()) return;
    // No frame has run since the wait ended, so away from the menu one of the steps can still be
    // clicked and the search finds it. If several can, the first in the list is taken.
    const std::string step = *std::ranges::find_if(steps, canClick);
    Click(step);
    if (step == "[Input Field]") {
      person.Type(name);
      Click("[Submit Btn]");
    }
    // Without this wait the next round could click the same button again while it is still on its
    // way out.
    Await(step + " to go", [&] { return !person.Sees(step); });
  }
}

void Game::ChooseHall() {
  Click("Normal Button");
  Click("[Enter Btn]");
  WaitFor("[Play Btn]");
}

void Game::PlayToResult() {
  const auto isUnderWay = [] {
    const auto driver = match::GameNetwork::KnownInstance();
    return driver && driver->match && !driver->matchEnded;
  };
  Await("a match", isUnderWay);
  // Counted from the start of the match: one begun at 40 seconds may run until 1840. The loop runs
  // no frames itself, so time passes only through the player's steps.
  const double limit = engine::Time::UnscaledNow() + LONGEST_MATCH_SECONDS;
  while (isUnderWay()) {
    if (engine::Time::UnscaledNow() > limit) throw Error("the match does not end");
    player.Step();
  }
  Await(
      "the result", [this] { return person.CanClick("Main Menu Btn") || person.CanClick("[Exit Btn]"); },
      2 * PATIENCE_SECONDS);
}

void Game::Play() {
  ChooseHall();
  Click("[Play Btn]");
  PlayToResult();
}

std::vector<std::string> Game::OpenScreens() const {
  std::vector<std::string> names;
  for (const auto& screen : world.FindAll<ui::UIScreenController>()) {
    if (screen->Showing()) names.push_back(screen->Owner().Name());
  }
  return names;
}

standin::InProcessServer& Game::StandIn() {
  if (!link) throw Error("only the in-process stand-in can be steered");
  return *link;
}

}  // namespace tilehaven::sim
