/*
 * Plays the table's socket client through connecting, logging in, asking, losing the line and
 * being destroyed, against a simulated server on virtual time. The listener, the reply handlers
 * and the error callback write into one journal, so the order of its lines is the order of the
 * calls. A test acts, moves the clock, and compares the lines written since its last look. A long
 * stretch, such as 60 seconds, also shows that nothing more happened in it, neither a retry nor a
 * late timeout.
 */
#include "core/net/game_socket_io_client.h"

#include "fixtures/core/core_test.h"
#include "model/codec/packets.h"
#include "model/messages/login_messages.h"
#include "platform/net/socket_client.h"
#include "support/log_watch.h"

namespace tilehaven::core {
namespace {

using namespace model::request;
using namespace model::response;
using Request = Shared<model::RequestMessage>;
using testing::ElementsAre;
using testing::IsEmpty;

struct Journal final : GameSocketIOClient::Listener {
  void OnConnected() override { lines.emplace_back("connected"); }
  void OnDisconnected(const std::string&, bool byServer) override { lines.emplace_back(byServer ? "kicked" : "lost"); }
  void OnConnectError() override { lines.emplace_back("connect error"); }
  void OnConnectRefused(const platform::SocketRefusal& refusal) override {
    lines.push_back("refused: " + refusal.Describe());
  }
  void OnReconnectAttempt(int attempt) override { lines.push_back(Format("attempt {0}", attempt)); }
  void OnReconnected() override { lines.emplace_back("reconnected"); }
  void OnRequestLogin(const Shared<RequestLogin>&) override { lines.emplace_back("sent login"); }
  void OnRequestMessage(const Request&) override { lines.emplace_back("sent"); }
  void OnResponseLogin(const Request&, const Shared<ResponseLogin>& response) override {
    lines.push_back("login " + response->responseStatus.value_or("none"));
  }
  // A null request means that the reply matched none that was pending, which the journal shows as
  // a push.
  void OnResponseMessage(const Request& request, const Shared<model::ResponseMessage>&) override {
    lines.emplace_back(request ? "reply" : "push");
  }

  std::vector<std::string> lines;
};

class GameSocketIOClientTest : public test::CoreTest {
 protected:
  GameSocketIOClientTest() { client->AddListener(journal); }

  // Takes the lines out as it reads them. After(0) moves no time and shows what was written during
  // the calls themselves.
  std::vector<std::string> After(double seconds) {
    platform.Clock().AdvanceSeconds(seconds);
    return std::exchange(journal->lines, {});
  }
  void Connect() {
    client->Connect(onError);
    ASSERT_THAT(After(0.1), ElementsAre("connected"));
  }
  // The limit is in milliseconds: an unanswered request is still waiting at 9.9 s and has failed
  // by 10.1 s.
  void Send(const Request& message) {
    client->RequestMessage(message, {NO_OWNER, [this](auto) { journal->lines.emplace_back("handler"); }}, onError,
                           10'000);
  }

  Shared<Journal> journal = MakeShared<Journal>();
  Shared<GameSocketIOClient> client = MakeShared<GameSocketIOClient>("table.test:80");
  ErrorCallback onError{NO_OWNER, [this](const std::string& error) { journal->lines.push_back(error); }};
  Request request = Create<RequestPlayerGameData>();
};

TEST_F(GameSocketIOClientTest, RefusesWhatItCannotSendAndLeavesThePendingRequestAlone) {
  MakeShared<GameSocketIOClient>("")->Connect(onError);
  Send(request);
  EXPECT_THAT(After(0), ElementsAre("URL is null", "UNINITIALIZED"));

  Connect();
  Send(nullptr);
  Send(request);
  Send(request);
  // Null is refused at once, the first send goes out, and the second send of the same object,
  // while it waits, is the network error. The 20 seconds reach past the 10-second limit, so one
  // handler line and no timeout show that the duplicate left the first entry intact.
  EXPECT_THAT(After(20), ElementsAre("ERR_INVALID_PARAMS", "sent", "ERR_NETWORK_ERROR", "handler", "reply"));
  EXPECT_TRUE(test::Logged("Duplicate request detected"));
}

TEST_F(GameSocketIOClientTest, ALateOrRepeatedReplyReachesOnlyTheListeners) {
  Connect();
  server.Ignore<RequestPlayerGameData>();
  Send(request);
  EXPECT_THAT(After(9.9), ElementsAre("sent"));
  EXPECT_THAT(After(0.2), ElementsAre("ERR_TIMEOUT"));

  const auto reply = Create<ResponsePlayerGameData>("SUCCESS", *request);
  server.Push(reply);
  EXPECT_THAT(After(0.1), ElementsAre("push"));

  // The same object may be sent again once it has ended. The first push then finds it waiting, the
  // second does not.
  Send(request);
  server.Push(reply);
  server.Push(reply);
  EXPECT_THAT(After(11), ElementsAre("sent", "handler", "reply", "push"));
}

TEST_F(GameSocketIOClientTest, DropsPacketsThatItCannotUse) {
  Connect();
  server.socket.Emit("responseMessage", "");
  server.socket.Emit("responseMessage", "null");
  server.socket.Emit("responseMessage", "{rubbish");
  // This packet can be read, but its message is a game config, which is no answer to a login.
  server.socket.Emit("responseLogin", model::ResponsePacket(*Create<ResponseGameConfig>("SUCCESS")).ToData().value());
  EXPECT_THAT(After(0.1), IsEmpty());
  EXPECT_TRUE(test::Logged("Invalid Response Message"));
  EXPECT_TRUE(test::Logged("Invalid Response Login type : "));
  EXPECT_TRUE(test::TakeError("responseMessage"));
  EXPECT_TRUE(client->IsConnected());
}

TEST_F(GameSocketIOClientTest, NeitherAFailedFirstConnectionNorAKickIsRetried) {
  server.socket.silent = true;
  client->Connect(onError);
  EXPECT_THAT(After(4.9), IsEmpty());
  EXPECT_THAT(After(60), ElementsAre("connect error"));
  EXPECT_EQ(client->GetSocketID(), "");

  server.socket.silent = false;
  Connect();
  server.socket.Kick();
  EXPECT_THAT(After(60), ElementsAre("kicked"));
  EXPECT_FALSE(client->IsConnected());
}

TEST_F(GameSocketIOClientTest, ARefusalIsNotRetriedAndARefusedLoginIsALoginReply) {
  server.socket.refusal = "Invalid namespace";
  client->Connect(onError);
  EXPECT_THAT(After(60), ElementsAre("refused: the server refused the namespace /: Invalid namespace"));
  EXPECT_TRUE(test::Logged(log::Level::Warning, "Connection refused: the server refused the namespace /"));
  EXPECT_EQ(server.socket.connections, 1);
  EXPECT_EQ(client->GetSocketID(), "");

  server.socket.refusal.clear();
  // Keeps the server's own login reply away, so that the refusal sent below ends the request. That
  // refusal is made from the login and goes to the reply handler, not to the error callback.
  server.Ignore<RequestLogin>();
  Connect();
  const auto login = Create<RequestLogin>();
  client->RequestLogin(login, {NO_OWNER, [this](auto) { journal->lines.emplace_back("handler"); }}, onError, 10'000);
  const auto refusal = Create<ResponseUnauthorized>("ERR_UNAUTHORIZED", *login);
  server.socket.Emit("responseLogin", model::ResponsePacket(*refusal).ToData().value());
  EXPECT_THAT(After(0.1), ElementsAre("sent login", "handler", "login ERR_UNAUTHORIZED"));
}

TEST_F(GameSocketIOClientTest, ReconnectsUpToItsLimit) {
  Connect();
  server.socket.Drop();
  EXPECT_THAT(After(5), ElementsAre("lost", "attempt 1", "reconnected"));
  EXPECT_EQ(client->GetSocketID(), "socket-2");

  client->SetMaxReconnectAttempts(2);
  server.socket.refusing = true;
  server.socket.Drop();
  // The count starts again at 1 after a success. With a limit of 2, attempt 3 is still announced,
  // but no connect error follows it.
  EXPECT_THAT(After(120), ElementsAre("lost", "attempt 1", "connect error", "attempt 2", "connect error", "attempt 3"));
  EXPECT_FALSE(client->IsReconnecting());
}

TEST_F(GameSocketIOClientTest, MeasuresThePingAndTheServerClock) {
  Connect();
  server.clockAhead = TimeSpan::FromHours(2);
  platform.Network().latency = TimeSpan::FromMilliseconds(40);
  Send(request);
  After(26);
  // The ping is the way there and back, 2 times 40 ms. The server's stamp is one way old, 40 ms,
  // when it arrives, and the clock does not add that back.
  EXPECT_EQ(client->GetLastPingDelayInMillis(), 80);
  EXPECT_NEAR((client->GetServerTime() - platform.Clock().Now()).TotalMilliseconds(), 7'200'000 - 40, 1);
}

TEST_F(GameSocketIOClientTest, DestroyingItSilencesPendingRequests) {
  Connect();
  Send(request);
  client->Destroy();
  // Neither a reply, a timeout nor a lost line follows, though the request was still pending.
  EXPECT_THAT(After(20), ElementsAre("sent"));
  EXPECT_FALSE(server.socket.IsConnected());
}

}  // namespace
}  // namespace tilehaven::core
