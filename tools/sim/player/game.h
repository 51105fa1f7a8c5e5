// The whole game with no display, and the walks that a person takes through it. It runs on the virtual clock against
// the in-process stand-in, or in real time against a server whose addresses are given.
//
// Every walk throws an Error that says why when it cannot go on.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "engine/window/frame_pacer.h"
#include "sim/driver/stage.h"
#include "sim/player/table_player.h"
#include "standin/in_process_server.h"

namespace tilehaven::sim {

struct GameOptions {
  // Of the platform, the stand-in and the player at the table.
  uint64_t seed = 1;
  int width = 1280;
  int height = 720;
  // As if chosen on an earlier start.
  std::string language;
  // Keeps the preferences and the stand-in's players. A real server needs one, for the device's id.
  std::filesystem::path dataDir;
  std::string httpUrl;
  std::string socketUrl;
  // What the stand-in varies in its replies and pushes.
  std::vector<standin::VariationKind> vary;
};

// Whether a line of the log tells of an error that escaped while a screen, a button, a login or a configuration was
// built or filled. A step that the match driver refuses is none: the table asks for the whole match then.
bool IsScreenError(std::string_view line);
// Whether it tells of a packet that could not be read, as one that was corrupted on its way.
bool IsUndecodable(std::string_view line);

class Game final : public Stage {
 public:
  static constexpr double PATIENCE_SECONDS = 30;

  // No frame has run when it returns, so the stand-in can still be prepared.
  explicit Game(GameOptions options = {});

  // Kills the client and starts it again. The server and what the client has stored stay.
  void Restart();

  void Await(std::string_view what, const std::function<bool()>& condition, double seconds = PATIENCE_SECONDS);
  void WaitFor(const std::string& name, double seconds = PATIENCE_SECONDS);
  // As soon as it can be clicked.
  void Click(const std::string& name) { person.ClickWhenReady(name, PATIENCE_SECONDS); }

  // From a start, the first or a later one, to the main menu.
  // A new player takes the name.
  void LogIn(const std::string& name = "Robin");
  // From the main menu, over the map, to the choice of boosts.
  void ChooseHall();
  // From the wait for a table, or from anywhere in a match, until the result offers its buttons.
  void PlayToResult();
  // All the way from the main menu.
  void Play();

  std::vector<std::string> OpenScreens() const;
  // Throws with a real server.
  standin::InProcessServer& StandIn();

  TablePlayer player;

 private:
  bool HasRealServer() const { return !options.httpUrl.empty(); }
  void Launch();
  void UseRealPlatform();

  GameOptions options;
  std::optional<standin::InProcessServer> link;
  std::optional<app::Application> application;
  engine::FramePacer pacer;
};

}  // namespace tilehaven::sim
