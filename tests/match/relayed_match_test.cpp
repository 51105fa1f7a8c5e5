// A whole match in real time on real sockets: the table, then tests/peer/relay.js, a real socket.io server of each
// version with its default options, then the stand-in's program.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "base/run_state.h"
#include "base/text.h"
#include "core/hub/game_client.h"
#include "core/player/player_controller.h"
#include "core/session/network_controller.h"
#include "engine/text/text_label.h"
#include "fixtures/engine/engine_test.h"
#include "match/driver/game_network.h"
#include "platform/net/certificate.h"
#include "platform/net/curl_http_client.h"
#include "platform/net/websocket_channel.h"
#include "platform/thread_timer.h"
#include "services/localization/localizable.h"
#include "sim/driver/screenshot.h"
#include "sim/player/table_player.h"
#include "sim/player/table_setup.h"
#include "support/log_watch.h"
#include "support/process/node_peer.h"

namespace tilehaven::match {
namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;
using testing::StartsWith;

// East throws NORTH, each bot draws and throws a WEST, and East draws the winning tile. Nobody can claim anything.
constexpr const char* WALL =
    "RED RED RED GREEN GREEN GREEN WHITE WHITE WHITE SOUTH SOUTH EAST EAST NORTH "
    "DOT1 DOT1 DOT2 DOT2 DOT3 DOT4 DOT4 DOT5 DOT5 DOT7 DOT7 DOT8 DOT8 "
    "DOT1 DOT1 DOT2 DOT2 DOT3 DOT4 DOT4 DOT5 DOT5 DOT7 DOT7 DOT8 DOT8 "
    "WEST WEST EAST";

// The relay's server, and the client with which it reaches the stand-in.
const std::vector<std::string> RELAYS[] = {
    {"--library", "socket.io", "--client", "socket.io-client"},
    {"--library", "socket.io-v4", "--client", "socket.io-client-v4"},
    {"--library", "socket.io-v4", "--allow-eio3", "--client", "socket.io-client"},
};

// The client on the real network clients, against the stand-in's program behind a relay.
class RealTable : public sim::Stage {
 protected:
  RealTable() {
    const std::shared_ptr<platform::Dispatcher> dispatcher(&platform.Dispatcher(), [](auto*) {});
    Provide<platform::Timer>(std::make_shared<platform::ThreadTimer>());
    Provide<platform::HttpClient>(platform::MakeCurlHttpClient(dispatcher));
    Provide<platform::ChannelFactory>(platform::MakeWebSocketFactory());
    sim::OpenContent(*this, test::ContentDir());
    hub = sim::CreateHub(*this);
    player.habits = {.win = 1, .think = 1, .letTimeRunOut = 0};
    world.On(engine::Phase::Draw).Subscribe(hub.Get(), [this] { KeepRealTime(); });
  }

  void StartRelay(int port, const std::vector<std::string>& options) {
    std::vector<std::string> arguments{"--port", ToText(port), "--http", addresses.at(1), "--socket", addresses.at(2)};
    arguments.insert(arguments.end(), options.begin(), options.end());
    relay.emplace("relay.js", arguments);
  }
  // Gives what it has printed.
  std::vector<std::string> KillRelay() {
    relay->Kill();
    return Split(relay->ReadToEnd(), '\n');
  }

  bool PlayUntil(const std::function<bool(GameNetwork&)>& condition, TimeSpan patience = TimeSpan::FromSeconds(90)) {
    const TimeSpan limit = platform.Clock().SinceStart() + patience;
    for (; platform.Clock().SinceStart() < limit; player.Step()) {
      const Handle<GameNetwork> driver = GameNetwork::KnownInstance();
      if (driver && driver->match && condition(*driver)) return true;
    }
    return false;
  }

  test::ChildProcess server{{test::BinaryDir() / "bin/tilehaven-standin", "--http-port", "0", "--socket-port", "0",
                             "--seed", "1", "--deal", WALL}};
  const std::vector<std::string> addresses = Split(server.ReadLine().value(), ' ');
  std::optional<test::NodePeer> relay;
  Handle<core::GameClient> hub;
  sim::TablePlayer player{*this, 1};

 private:
  // The server counts in real seconds, however slow a frame is.
  void KeepRealTime() {
    std::this_thread::sleep_until(lastFrame + std::chrono::milliseconds(30));
    const auto now = std::chrono::steady_clock::now();
    frameSeconds = std::chrono::duration<double>(now - std::exchange(lastFrame, now)).count();
  }

  std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();
};

class RelayedMatch : public RealTable, public testing::TestWithParam<std::vector<std::string>> {
 protected:
  void StartRelay(int port) { RealTable::StartRelay(port, GetParam()); }
};

TEST_P(RelayedMatch, IsWonOnANamespaceAlthoughTheRelayIsKilledMidway) {
  StartRelay(0);
  const int port = relay->Port();
  hub->SetServerVariables("127.0.0.1", port, port, "", Format("ws://127.0.0.1:{0}/tables?token=%E9%BA%BB", port));
  sim::BeginGuestLogin(hub);
  ASSERT_TRUE(RunUntil([&] { return bool(hub->Player()); }));
  const int64_t chips = hub->Player()->Chips();
  sim::BeginJoining(*hub, {model::LobbyType::NORMAL, 1, 0, 0});
  ASSERT_TRUE(PlayUntil([](GameNetwork& driver) { return !driver.match->matchActions.empty(); }));

  const std::vector<std::string> before = KillRelay();
  EXPECT_THAT(before, IsSupersetOf({"http RequestServerStatus", "http RequestLogin", "http RequestLeaderboard",
                                    "joined /tables with 麻", "socket RequestLogin", "socket RequestJoinTable",
                                    "socket RequestMatchAction"}));
  EXPECT_THAT(before, Not(Contains(StartsWith("rejected"))));
  ASSERT_TRUE(RunUntil([&] { return person.Sees("Reconnecting Panel"); }));

  StartRelay(port);
  ASSERT_TRUE(PlayUntil([](GameNetwork& driver) { return driver.matchEndSequenceComplete; }));
  EXPECT_FALSE(person.Sees("Reconnecting Panel"));
  EXPECT_TRUE(RunUntil([&] { return person.Sees("Play Again Btn"); }));
  EXPECT_GT(hub->Player()->Chips(), chips);

  const std::vector<std::string> after = KillRelay();
  EXPECT_THAT(after,
              IsSupersetOf<std::string>({"joined /tables with 麻", "socket RequestLogin", "socket RequestMatchAction",
                                         Format("ended with {0} chips", hub->Player()->Chips())}));
  EXPECT_THAT(after, Not(Contains(StartsWith("rejected"))));
  EXPECT_THAT(after, Not(Contains("socket RequestJoinTable")));
}

// A server that refuses the table is named to the player within a few seconds, and the log says why.
class RefusedTable : public RealTable, public testing::Test {
 protected:
  // Logs in through the relay, joins a table at the socket address, and gives the dialog's message.
  std::string JoinAt(const std::string& socketAddress) {
    hub->SetServerVariables("127.0.0.1", relay->Port(), relay->Port(), "", socketAddress);
    sim::BeginGuestLogin(hub);
    EXPECT_TRUE(RunUntil([&] { return bool(hub->Player()); }));
    sim::BeginJoining(*hub, {model::LobbyType::NORMAL, 1, 0, 0});
    EXPECT_TRUE(RunUntil([] { return bool(core::NetworkController::Instance()); }));
    EXPECT_TRUE(RunUntil([&] { return person.Sees("[Ok btn]"); }, 4));
    EXPECT_THAT(sim::OverflowingLabels(), testing::IsEmpty());
    const Handle<engine::SceneObject> message = person.FindVisible("[Message]");
    return message ? message->Get<engine::TextLabel>()->Text() : "";
  }
  // Twice, as an impatient player would.
  void Accept() {
    person.Click("[Ok btn]");
    if (person.CanClick("[Ok btn]")) person.Click("[Ok btn]");
    EXPECT_TRUE(RunUntil([&] { return person.Sees("[Quick Play Btn]"); }));
    EXPECT_FALSE(person.Sees("[Ok btn]"));
  }

  std::string Localize(std::string_view key, const services::ParameterList& parameters = {}) {
    return services::Localizable::Localize(key, parameters);
  }
};

TEST_F(RefusedTable, ForTheProtocol) {
  StartRelay(0, {"--library", "socket.io-v4"});
  const test::NodePeer pollingOnly("socket_server.js", {"--library", "socket.io-v4", "--polling-only"});
  const std::string detail = "HTTP 400 Bad Request: Transport unknown";
  EXPECT_EQ(JoinAt("ws://" + pollingOnly.Address()), Localize("connection.refused.protocol", {{"detail", detail}}));
  EXPECT_TRUE(
      test::TakeError("connection refused: the server does not speak socket.io as this client does (" + detail));
  Accept();
}

TEST_F(RefusedTable, ForTheNamespace) {
  StartRelay(0, {"--library", "socket.io-v4"});
  EXPECT_EQ(JoinAt(Format("ws://127.0.0.1:{0}/nowhere", relay->Port())),
            Localize("connection.refused.namespace", {{"namespace", "/nowhere"}, {"reason", "Invalid namespace"}}));
  EXPECT_TRUE(test::TakeError("connection refused: the server refused the namespace /nowhere: Invalid namespace"));
  Accept();
}

TEST_F(RefusedTable, ForItsCertificate) {
  StartRelay(0, {"--library", "socket.io-v4"});
  const test::Certificate certificate("IP:127.0.0.1");
  std::vector<std::string> arguments = certificate.PeerArguments();
  arguments.insert(arguments.end(), {"--library", "socket.io-v4"});
  const test::NodePeer selfSigned("socket_server.js", arguments);
  const TimeSpan start = platform.Clock().SinceStart();
  EXPECT_EQ(JoinAt("wss://" + selfSigned.Address()),
            Localize("connection.refused.certificate", {{"detail", "self-signed certificate"}}));
  EXPECT_LT((platform.Clock().SinceStart() - start).TotalSeconds(), 10);
  EXPECT_TRUE(test::TakeError("connection refused: the server's certificate was refused: self-signed certificate"));
  Accept();
}

TEST_F(RefusedTable, ForTheLogin) {
  StartRelay(0, {"--library", "socket.io-v4", "--client", "socket.io-client-v4", "--forge-login"});
  EXPECT_EQ(JoinAt(Format("ws://127.0.0.1:{0}", relay->Port())), Localize("login.notification.refused.message"));
  EXPECT_TRUE(test::Logged(log::Level::Warning, "Login failed : ERR_UNAUTHORIZED."));
  Accept();
  EXPECT_THAT(KillRelay(), Contains("rejected by the server"));
}

// Of this process, in MiB, from /proc/self/status: "VmHWM" for the peak, "VmRSS" for now.
double MemoryMiB(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return std::stod(line.substr(field.size() + 1)) / 1024;
  }
  return 0;
}

class FloodedMatch : public RealTable, public testing::Test {};

// A server that sends the table copies of one push as fast as it can neither holds up the match nor loses the link.
TEST_F(FloodedMatch, IsWonWhileCopiesOfAPushAreDropped) {
  // TILEHAVEN_FLOOD_COPIES sets another flood, to measure.
  const char* copies = std::getenv("TILEHAVEN_FLOOD_COPIES");
  StartRelay(0, {"--library", "socket.io-v4", "--client", "socket.io-client-v4", "--flood", copies ? copies : "1000"});
  const int port = relay->Port();
  hub->SetServerVariables("127.0.0.1", port, port, "", Format("ws://127.0.0.1:{0}", port));
  sim::BeginGuestLogin(hub);
  ASSERT_TRUE(RunUntil([&] { return bool(hub->Player()); }));

  const auto start = std::chrono::steady_clock::now();
  sim::BeginJoining(*hub, {model::LobbyType::NORMAL, 1, 0, 0});
  // Each copy is read whole before it is known for one, which on a busy machine takes the match far past its usual
  // half minute; only a match that never ends is a fault here.
  ASSERT_TRUE(PlayUntil([](GameNetwork& driver) { return driver.matchEndSequenceComplete; }, TimeSpan::FromMinutes(4)));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double peak = MemoryMiB("VmHWM:");
  RunSeconds(10);
  std::cout << Format("The flooded match took {0:0.0} s; memory peaked at {1:0} MiB and settled at {2:0} MiB\n",
                      seconds, peak, MemoryMiB("VmRSS:"));

  EXPECT_TRUE(test::Logged(log::Level::Warning, "NetworkController: dropped a copy of ResponseJoinTable ("));
  EXPECT_FALSE(person.Sees("Reconnecting Panel"));
  EXPECT_TRUE(RunUntil([&] { return person.Sees("Play Again Btn"); }));
}

INSTANTIATE_TEST_SUITE_P(, RelayedMatch, testing::ValuesIn(RELAYS), [](const auto& relay) -> std::string {
  if (relay.param.size() > 4) return "Version4WithEngineIo3";
  return relay.param[1] == "socket.io" ? "Version2" : "Version4";
});

}  // namespace
}  // namespace tilehaven::match
