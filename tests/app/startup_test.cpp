// What the settings change about the start.
#include "base/log.h"
#include "core/hub/game_client.h"
#include "core/player/player_controller.h"
#include "engine/text/debug_console.h"
#include "sim/player/game.h"

namespace tilehaven::app {
namespace {

// Logs a simulated game in under altered settings or server-list answers, then checks the warnings
// logged, the addresses the client ends up with and whether a debug console exists. Each change is
// made before the login or restart that is to pick it up.
class Startup : public testing::Test {
 protected:
  void ListAnswers(platform::HttpResponse answer) {
    game.platform.Settings().serverListUrl = "http://list.test/servers";
    auto& handler = game.platform.Http().handler;
    // The capture copies the current handler before the assignment replaces it, so requests
    // outside the list's address still get their usual answers; captured by reference, it would
    // call itself without end.
    handler = [answer, standIn = handler](const platform::HttpRequest& request) {
      return request.url.starts_with("http://list.test") ? sim::HttpReply(answer) : standIn(request);
    };
  }
  std::pair<std::string, std::string> AddressesAfterLogin() {
    game.LogIn();
    return {core::GameClient::Current()->GetHttpURL(), core::GameClient::Current()->GetSocketURL()};
  }

  sim::Game game;
};

TEST_F(Startup, ANormalStartWarnsOfNothing) {
  std::vector<std::string> warnings;
  // Declared before the first login and alive to the end of the test, so the restart and second
  // login are heard too.
  const log::Listener listener([&](log::Level level, std::string_view text) {
    if (level >= log::Level::Warning) warnings.emplace_back(text);
  });
  game.LogIn();
  game.Restart();
  game.LogIn();
  EXPECT_THAT(warnings, testing::IsEmpty());
}

TEST_F(Startup, AListedServerIsPreferred) {
  ListAnswers(platform::HttpResponse::Answer(200, R"({"ips": ["near.test"], "httpPort": 81, "socketPort": 82})"));
  EXPECT_THAT(AddressesAfterLogin(), testing::Pair("near.test:81", "near.test:82"));
}

TEST_F(Startup, WithoutItsListTheContentsServerIsUsed) {
  ListAnswers(platform::HttpResponse::NetworkError("No route"));
  EXPECT_THAT(AddressesAfterLogin(), testing::Pair("127.0.0.1:8460", "127.0.0.1:8461"));
}

TEST_F(Startup, OnlyANamedPlayerHasTheDebugConsole) {
  game.LogIn();
  EXPECT_FALSE(game.world.FindFirst<engine::DebugConsole>());

  // The player's id comes from the client that the first login set up, so it is read before the
  // restart.
  game.platform.Settings().debugConsolePlayers = {core::GameClient::Current()->Player()->Id()};
  game.Restart();
  game.LogIn();
  game.person.PressKey(engine::KeyOf('j'), true);
  EXPECT_TRUE(game.world.FindFirst<engine::DebugConsole>()->IsShown());
}

}  // namespace
}  // namespace tilehaven::app
