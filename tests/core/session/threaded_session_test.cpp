// The hub and the session on the real network clients and timers, against tests/peer/game_server.js.
#include <thread>

#include "base/run_state.h"
#include "core/player/player_controller.h"
#include "core/session/network_controller.h"
#include "fixtures/core/core_test.h"
#include "model/codec/json_util.h"
#include "model/messages/login_messages.h"
#include "model/messages/match_messages.h"
#include "platform/net/curl_http_client.h"
#include "platform/net/websocket_channel.h"
#include "platform/thread_timer.h"
#include "support/process/node_peer.h"
#include "ui/dialogs/notification_screen.h"

namespace tilehaven::core {
namespace {

using namespace model::request;
using testing::ElementsAre;
using testing::IsEmpty;

// Gives the hub a real timer, HTTP client and socket factory and points it at the peer on this
// machine. The peer is a member, so it exists before the constructor's body asks for its port.
class ThreadedSession : public test::CoreTest {
 protected:
  ThreadedSession() {
    // The deleter does nothing because the dispatcher belongs to the platform object; an ordinary
    // shared pointer would delete it when the last client let go.
    const std::shared_ptr<platform::Dispatcher> dispatcher(&platform.Dispatcher(), [](auto*) {});
    Provide<platform::Timer>(std::make_shared<platform::ThreadTimer>());
    Provide<platform::HttpClient>(platform::MakeCurlHttpClient(dispatcher));
    Provide<platform::ChannelFactory>(platform::MakeWebSocketFactory());
    hub->SetServerVariables("127.0.0.1", peer.Port(), peer.Port(), "", "");
  }

  // The game's time passes no faster than real time, or the watchdog would be too hasty.
  bool Await(const std::function<bool()>& condition) {
    return RunUntil([&] {
      std::this_thread::sleep_for(std::chrono::duration<double>(frameSeconds));
      return condition();
    });
  }
  // Empties the whole list and returns its first entry, so the next request starts with nothing
  // heard. "none" means that the wait gave up.
  std::string Outcome() {
    return Await([&] { return !heard.empty(); }) ? std::exchange(heard, {}).front() : "none";
  }

  // The report that follows must be empty: a test has to read what earlier requests left behind
  // before it gives a new order, or the lines of two steps would mix.
  void Order(const std::string& order) {
    peer.WriteLine(order);
    ASSERT_THAT(Report(), IsEmpty());
  }
  // What the peer has accepted or rejected since the last report.
  std::vector<std::string> Report() {
    peer.WriteLine("report");
    std::vector<std::string> lines;
    for (std::string line; (line = peer.ReadLine().value()) != "end";) lines.push_back(line);
    return lines;
  }

  // Reading the report at the end also clears it, so a test's first report holds nothing of the
  // login.
  void LogInAsGuest() {
    hub->DoRequestServerStatus(onReply, onError);
    ASSERT_EQ(Outcome(), "SUCCESS");
    hub->DoLogin(GUEST_ID, "guest", "", onReply, onError);
    ASSERT_EQ(Outcome(), "SUCCESS");
    ASSERT_THAT(Report(), ElementsAre("http RequestServerStatus", "http RequestLogin"));
  }
  // The expected lines name socket 1, so this suits a test's first connection; a later one is
  // counted as socket 2.
  Handle<NetworkController> JoinSocket() {
    const auto session = engine::SceneObject::Create("Session")->Add<NetworkController>();
    EXPECT_TRUE(Await([&] { return session->IsConnectedAndAuthorized(); }));
    EXPECT_THAT(Report(), ElementsAre("socket 1 RequestServerStatus", "socket 1 RequestLogin"));
    return session;
  }
  void AskForPlayer() { hub->DoRequestMessage(Create<RequestPlayerGameData>(), onReply, onError); }

  test::NodePeer peer{"game_server.js", {"--config", model::JsonUtil::ToJson(config)}};
  // Replies and errors go into the same list, so Outcome can return either a status or an error
  // code.
  ResponseCallback onReply{NO_OWNER, [this](const auto& reply) { heard.push_back(reply->responseStatus.value()); }};
  ErrorCallback onError{NO_OWNER, [this](const std::string& error) { heard.push_back(error); }};
};

TEST_F(ThreadedSession, TheLobbySurvivesALostLoginAndReportsFailureAndMaintenance) {
  const std::string request = "http RequestPlayerGameData";
  LogInAsGuest();
  EXPECT_EQ(hub->Player()->Model()->playerName, "麻将 Mei");
  AskForPlayer();
  EXPECT_EQ(Outcome(), "SUCCESS");
  EXPECT_THAT(Report(), ElementsAre(request));

  // Once the peer has forgotten the login, one call from the lobby becomes three messages: the
  // request, a new login and the request again. The caller hears a single SUCCESS.
  Order("forget");
  AskForPlayer();
  EXPECT_EQ(Outcome(), "SUCCESS");
  EXPECT_THAT(Report(), ElementsAre(request, "http RequestLogin", request));

  // The request goes out three times before the error callback hears of the failure, and it hears
  // of it once.
  Order("fail");
  AskForPlayer();
  EXPECT_EQ(Outcome(), "ERR_HTTP_ERROR");
  EXPECT_THAT(Report(), ElementsAre(request, request, request));

  // Maintenance reaches the player as a notification screen; neither callback is called.
  Order("maintain");
  AskForPlayer();
  EXPECT_TRUE(Await([] { return bool(ui::NotificationScreenController::Current()); }));
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(ThreadedSession, HearsAPushAndSignsWithTheNewIdAfterAReconnection) {
  LogInAsGuest();
  const auto session = JoinSocket();
  Order("push");
  EXPECT_TRUE(Await([&] { return driver->queue.size() == 1; }));

  // The old id is kept because being connected and authorized is also true of the old socket until
  // its loss is noticed. Only a different id proves the reconnection.
  const std::string firstId = session->GetSocketIOClient()->GetSocketID();
  Order("drop");
  ASSERT_TRUE(Await(
      [&] { return session->IsConnectedAndAuthorized() && session->GetSocketIOClient()->GetSocketID() != firstId; }));
  session->RequestMessage(MakeShared<RequestMatchState>("0"), onReply, onError);
  EXPECT_EQ(Outcome(), "SUCCESS");
  EXPECT_THAT(Report(),
              ElementsAre("socket 2 RequestServerStatus", "socket 2 RequestLogin", "socket 2 RequestMatchState"));
}

TEST_F(ThreadedSession, EitherTheReplyOrTheTimeOutCompletesARequest) {
  constexpr int REQUESTS = 200;
  // The counters are atomic so that the sums hold on whichever thread a callback runs.
  struct Tally {
    std::atomic<int> replies = 0;
    std::atomic<int> timeOuts = 0;
  };
  LogInAsGuest();
  const auto session = JoinSocket();
  driver->TakeCalls();

  // The peer waits as many milliseconds as the match id says. The first request must win, and the second lose.
  const auto tallies = MakeShared<std::array<Tally, REQUESTS>>();
  // Replies are due after 20 ms and time-outs after 19 to 26 ms, so the two race closely: i = 8
  // gives 19, i = 15 gives 26. Request 0 has a minute to hear its reply, while request 1 gives up
  // after 20 ms on a reply due after 1500.
  for (int i = 0; i < REQUESTS; ++i) {
    session->GetSocketIOClient()->RequestMessage(MakeShared<RequestMatchState>(i == 1 ? "1500" : "20"),
                                                 {NO_OWNER, [tallies, i](auto) { ++(*tallies)[i].replies; }},
                                                 {NO_OWNER, [tallies, i](auto) { ++(*tallies)[i].timeOuts; }},
                                                 i == 0 ? 60'000 : 19 + i % 8);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // TakeCalls empties the driver's list, so the sizes are added up over the frames. The sum must
  // hit 200 exactly; one that jumps past it fails like one that stalls.
  size_t dispatched = 0;
  ASSERT_TRUE(Await([&] { return (dispatched += driver->TakeCalls().size()) == REQUESTS; }));
  for (const Tally& tally : *tallies) EXPECT_EQ(tally.replies + tally.timeOuts, 1);
  EXPECT_EQ((*tallies)[0].replies, 1);
  EXPECT_EQ((*tallies)[1].timeOuts, 1);

  // And the scene may go while replies are on their way.
  for (int i = 0; i < 50; ++i) session->RequestMessage(MakeShared<RequestMatchState>("0"));
  // The 50 requests are still open when their session is destroyed. No reply may reach the driver
  // after that.
  session->Owner().DestroyNow();
  Settle();
  EXPECT_THAT(driver->TakeCalls(), IsEmpty());
}

}  // namespace
}  // namespace tilehaven::core
