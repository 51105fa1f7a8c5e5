// Watches a wandering: whether each press changes something that the player can see or the server receives, and what
// errors are logged. It passes the messages to the saboteur, but for while the player is on the way home.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/date_time.h"
#include "base/handle.h"
#include "base/log.h"
#include "sim/player/wanderings/wandering.h"
#include "standin/in_process_server.h"

namespace tilehaven::engine {
class SceneObject;
}

namespace tilehaven::model {
class Player;
}

namespace tilehaven::sim {

class Game;
class Saboteur;

class WanderingInspector {
 public:
  WanderingInspector(Game& game, Saboteur& saboteur, const WanderingOptions& options);

  // Lets the button come to rest, presses it as `press` does, then as `again` does if there is one, and looks on for a
  // few seconds. Counts a dead press when nothing has changed that did not change before as well: just before, or
  // while the first press under the same screens watched them. The first press is
  // looked at before the second, which may undo it.
  void Judge(const Handle<engine::SceneObject>& button, const std::function<void()>& press,
             const std::function<void()>& again = nullptr);
  // Presses Escape as `press` does. Counts a dead escape when the top screen was opened to close on Escape and stays.
  // One that refuses while it animates gets the next Escape once it rests.
  void JudgeEscape(const std::function<void()>& press);
  void DeadEnd(std::string_view what);
  // Once the main menu has settled: counts a wrong figure for each of the header's balances, the mailbox's count, the
  // quests' claimed marks, the equipped avatar, frame and titles and the name that differs from the stand-in's account.
  void JudgeFigures();
  // No fault strikes while it is set.
  void SetCalm(bool value) { calm = value; }
  bool IsCalm() const { return calm; }

  WanderingTally& Tally() { return tally; }
  // The state that the main menu's graph entered last, as "menu: Idle".
  const std::string& MenuState() const { return menuState; }
  WanderingTally Conclude();

 private:
  // What the player could tell apart, and how much the server and the device have been asked.
  struct Sight {
    std::unordered_map<const engine::SceneObject*, uint64_t> objects;
    std::string scene;
    size_t requests = 0;
    // Over HTTP, also those that cannot reach the server.
    size_t tries = 0;
    size_t switches = 0;
    size_t deviceCalls = 0;
    bool quit = false;
  };
  // What changed on its own while the button came to rest.
  struct Ambience {
    std::unordered_map<const engine::SceneObject*, bool> objects;
    std::vector<std::string> requests;
    std::vector<std::string> graphs;
    bool triedHttp = false;
    // The paths of the objects that changed on their own while the first press under these screens watched.
    const std::unordered_set<std::string>* restless = nullptr;
  };

  // A figure that differs, by its name ("chips") and as the player sees it ("chips \"1,200\" for 1,300").
  struct Figure {
    std::string name;
    std::string text;
  };

  Sight Look() const;
  // Each figure that differs from the account.
  std::vector<Figure> WrongFigures(const model::Player& account) const;
  // Each that differs from the stand-in's account, and from the record that it last sent as well if a match has been
  // settled since out of the client's hearing.
  std::vector<Figure> WrongFigures() const;
  Ambience Between(const Sight& first, const Sight& second) const;
  bool Differs(const Sight& before, const Sight& after, const Ambience& ambience) const;
  standin::Fate OnMessage(const standin::Message& message);
  void OnLog(log::Level level, std::string_view text);
  void Fail(int& count, std::string_view what);

  // The states that graphs enter are told at this level.
  struct DebugLevel {
    DebugLevel() { log::SetLevel(log::Level::Debug); }
    ~DebugLevel() { log::SetLevel(log::Level::Info); }
  };

 public:
  // The screens tell their changes of state from then on, until the application restarts.
  static void WatchScreens();

 private:
  const DebugLevel level;
  Game& game;
  Saboteur& saboteur;
  const WanderingOptions options;
  WanderingTally tally;
  bool calm = false;
  // The classes of the requests, and the states that graphs entered (as "mail: Claim One"), in order.
  std::vector<std::string> requests;
  std::vector<std::string> switches;
  // For each set of showing screens, the paths of the objects that changed on their own while the first press under
  // them watched.
  std::unordered_map<std::string, std::unordered_set<std::string>> restless;
  // While an Escape is judged, the screens open before it, and whether another began to close in a frame in which
  // Escape went down: one that came over the screen judged in that very frame takes the Escape, as the top.
  std::optional<std::vector<std::string>> openBeforeEscape;
  bool closedOnEscape = false;
  // The last state that the main menu's graph and any graph entered, for a report.
  std::string menuState;
  std::string lastState;
  // The game time of the last message on the link, either way.
  double lastMessage = 0;
  // The player's record as the stand-in last sent it, unless that was lost, and the matches settled unheard by then.
  Shared<model::Player> told;
  int unheardWhenTold = 0;
  // The matches settled unheard when each request was first answered, by its id.
  std::unordered_map<std::string, int> answers;
  log::Listener listener;
};

enum class PressReach {
  Pointer,
  // Or would once its scroll view has brought it into view.
  ScrolledTo,
};
// What the pointer can press now: the buttons, toggles, sliders and fields that take input, and whatever hears a click.
// Of those, only the ones that the filter lets through.
std::vector<Handle<engine::SceneObject>> Pressables(const Game& game,
                                                    bool (*filter)(const engine::SceneObject&) = nullptr,
                                                    PressReach reach = PressReach::Pointer);
// The showing screens, for a report.
std::string ScreenNames(const Game& game);
// A screen's class without its "Controller", as "ShopScreen".
std::string ScreenName(std::string_view className);

}  // namespace tilehaven::sim
