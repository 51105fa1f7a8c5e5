// What a whole sitting writes to the log: every message goes there masked, so no credential of the player or of the
// game's services can be read from it.
#include "core/hub/game_client.h"
#include "core/player/player_controller.h"
#include "model/messages/login_messages.h"
#include "model/player/player.h"
#include "sim/player/game.h"
#include "support/log_watch.h"

namespace tilehaven::app {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(Secrets, ASittingLogsNoCredential) {
  sim::Game game;
  platform::Settings& settings = game.platform.Settings();
  settings.remoteLogAccessKeyId = "remote-key-id-5e1";
  settings.remoteLogSecretKey = "remote-secret-9c4";
  game.LogIn();
  // The leaderboards log what they are sent.
  game.Click("[Event 4]");
  game.Click("[Rank Btn]");
  game.RunSeconds(2);
  game.Click("[Close Btn]");
  game.Play();

  const Handle<core::GameClient> hub = core::GameClient::Current();
  const auto login = hub->CachedRequestLogin();
  ASSERT_TRUE(login && hub->Player());
  std::vector<std::string> secrets{login->requestLoginAccessToken, login->requestLoginUserID,
                                   login->requestDeviceID,         hub->Player()->Model()->playerSecret,
                                   settings.remoteLogAccessKeyId,  settings.remoteLogSecretKey};
  std::erase(secrets, "");
  EXPECT_GE(secrets.size(), 5u);
  EXPECT_TRUE(test::Logged("ResponseLeaderboard"));
  for (const std::string& secret : secrets) EXPECT_THAT(test::LogLines(), testing::Each(Not(HasSubstr(secret))));
}

}  // namespace
}  // namespace tilehaven::app
