/*
 * Runs the socket client against servers inside a virtual world, where time passes only when a
 * test steps it. The client reports through the journal's handlers, and a test steps the clock and
 * then takes the lines noted since the last look. Connections go to a scripted server that speaks
 * the protocol, or, after Speak, to a bare end whose raw messages the test writes and reads
 * itself. Both depend on the network's accept handler, so replacing it cuts the scripted server
 * off from new connections.
 */
#include "platform/net/socket_client.h"

#include "platform/net/socket_journal.h"
#include "sim/doubles/scripted_socket_server.h"
#include "sim/doubles/virtual_platform.h"
#include "support/log_watch.h"

namespace tilehaven::platform {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// Gives the times that the tests count on: a ping after 25 s and 5 s more to answer it.
constexpr const char* HANDSHAKE = R"(0{"sid":"a1","pingInterval":25000,"pingTimeout":5000})";
// Engine.IO 4 names the largest message that it takes.
constexpr const char* HANDSHAKE_4 = R"(0{"sid":"a1","pingInterval":25000,"pingTimeout":20000,"maxPayload":200})";

class SocketClientTest : public testing::Test {
 protected:
  // What the client reports while the time passes.
  std::deque<std::string> During(std::chrono::milliseconds time) {
    // A step of 0 s still delivers what is due now, which is why the tests use it to collect
    // messages just sent.
    world.Step(TimeSpan::FromMilliseconds(static_cast<double>(time.count())));
    return journal.Take();
  }

  void Connect() {
    client->Connect();
    ASSERT_THAT(During(0s), ElementsAre("connect"));
  }

  // Replaces the server by one that opens with these messages and notes what it hears.
  void Speak(std::vector<std::string> messages) {
    world.Network().onAccept = [this, messages](const std::shared_ptr<sim::ServerEnd>& accepted) {
      end = accepted;
      end->onMessage = [this](const std::string& message) { heard.push_back(message); };
      for (const std::string& message : messages) end->Send(message);
    };
  }

  sim::VirtualPlatform world;
  sim::ScriptedSocketServer server{world.Network()};
  std::shared_ptr<sim::ServerEnd> end;
  std::vector<std::string> heard;
  test::SocketJournal journal;
  // Optional, so that a test can destroy the client or build one for another address. Declared
  // last, so it is destroyed before the journal and the world it uses.
  std::optional<SocketClient> client{std::in_place, "game.test:3000", 5s, journal.Handlers()};
};

TEST_F(SocketClientTest, OpensOnlyOnceTheServerHasAcceptedIt) {
  Speak({HANDSHAKE});
  client->Connect();
  // A second call while the first is still opening changes nothing: a single connect is reported
  // below.
  client->Connect();
  // The handshake alone doesn't open the socket. Until the server's 40 arrives the state stays
  // Opening, and Emit refuses the event instead of holding it back.
  EXPECT_THAT(During(1s), IsEmpty());
  EXPECT_EQ(end->Address(), (NetAddress{false, "game.test", 3000, "/socket.io/?EIO=4&transport=websocket"}));
  EXPECT_EQ(client->State(), SocketState::Opening);
  EXPECT_FALSE(client->Emit("early", ""));

  end->Send("40");
  EXPECT_THAT(During(10s), ElementsAre("connect"));
  EXPECT_EQ(client->Id(), "a1");

  end->Send("2");
  // Cut short on purpose: it is logged and skipped, and the event after it still arrives.
  end->Send("42[");
  end->Send(R"(42["push","text"])");
  EXPECT_TRUE(client->Emit("ask", "text"));
  EXPECT_THAT(During(0s), ElementsAre("push: text"));
  EXPECT_TRUE(test::Logged(log::Level::Warning, "Malformed socket message"));

  client->Disconnect();
  EXPECT_THAT(During(1min), IsEmpty());
  // The event comes before the answer to the ping, because Emit was called before the step in
  // which the client got the server's messages. The 41 is its goodbye, and leaving by its own wish
  // isn't reported as a disconnect.
  EXPECT_THAT(heard, ElementsAre(R"(42["ask","text"])", "3", "41"));
  EXPECT_FALSE(end->IsOpen());
  EXPECT_EQ(client->Id(), "");
}

TEST_F(SocketClientTest, AFailedFirstConnectionIsReportedOnceAndNotRetried) {
  // Silence, or a 40 without a handshake before it, runs into the client's limit of 5 s; a server
  // that closes or refuses after the handshake gives an error instead. In all four cases the
  // following minute stays quiet.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{}, "timeout"},
      {{"40"}, "timeout"},
      {{HANDSHAKE, "1"}, "error: The server closed the connection"},
      {{HANDSHAKE, "41"}, "error: The server refused the connection"},
  };
  for (const auto& [messages, outcome] : cases) {
    Speak(messages);
    client->Connect();
    EXPECT_THAT(During(5s), ElementsAre(outcome));
    EXPECT_THAT(During(1min), IsEmpty());
    EXPECT_EQ(client->State(), SocketState::Closed);
    EXPECT_FALSE(end->IsOpen());
  }
}

TEST_F(SocketClientTest, SpeaksEngineIo4OnTheNamespaceAndWithTheQueryOfItsAddress) {
  client.emplace("wss://game.test/tables?token=a%20b", 5s, journal.Handlers());
  Speak({HANDSHAKE_4});
  client->Connect();
  EXPECT_THAT(During(1s), IsEmpty());
  // The path of the address names the namespace and doesn't show up in the request, while its
  // query is added to the target still encoded.
  EXPECT_EQ(end->Address().target, "/socket.io/?EIO=4&transport=websocket&token=a%20b");
  EXPECT_THAT(heard, ElementsAre("40/tables,"));

  // This 40 is for the root namespace and must not count; the next one, for /tables, opens the
  // socket. The id stays that of the handshake, a1, not n1.
  end->Send("40");
  end->Send(R"(40/tables,{"sid":"n1"})");
  EXPECT_THAT(During(0s), ElementsAre("connect"));
  EXPECT_EQ(client->Id(), "a1");
  EXPECT_TRUE(client->Emit("ask", "text"));
  // The text alone fills the 200 bytes that the handshake allows, so with the event's name and
  // brackets around it the message is too long.
  EXPECT_FALSE(client->Emit("ask", std::string(200, 'x')));
  EXPECT_TRUE(test::Logged(log::Level::Warning, "not sent: the server takes at most 200"));

  // Events of another namespace, other arguments and binary parts go nowhere, but an id is answered.
  end->Send("2");
  end->Send(R"(42["push","root"])");
  end->Send(R"(42/tables,7["push","a"])");
  end->Send(R"(451-/tables,["picture",{"_placeholder":true,"num":0}])");
  end->Send("1 looks like a goodbye");
  end->Send(R"(42/tables,["object",{"a":1}])");
  end->Send(R"(42/tables,["push","b"])");
  EXPECT_THAT(During(0s), ElementsAre("ping", "push: a", "push: b"));
  EXPECT_TRUE(test::Logged(log::Level::Warning, "Socket event picture dropped"));
  EXPECT_TRUE(test::Logged(log::Level::Warning, "Socket event object dropped"));
  // The 7 in the server's event asks for an acknowledgement, which goes out as 43 with the same
  // number and no arguments.
  EXPECT_THAT(heard, ElementsAre("40/tables,", R"(42/tables,["ask","text"])", "3", "43/tables,7[]"));

  // The server pings; one that falls silent for its interval and time-out together is gone.
  EXPECT_THAT(During(44999ms), IsEmpty());
  EXPECT_THAT(During(1ms), ElementsAre("disconnect: ping timeout"));
}

TEST_F(SocketClientTest, JoinsANamespaceOfSocketIo2WithItsQuery) {
  client.emplace("game.test/tables?token=abc", 5s, journal.Handlers());
  Speak({HANDSHAKE, "40"});
  client->Connect();
  EXPECT_THAT(During(1s), IsEmpty());
  // Here the query travels in the message that joins the namespace, sent once the server has
  // opened the root one.
  EXPECT_THAT(heard, ElementsAre("40/tables?token=abc,"));
  end->Send("40/tables,");
  EXPECT_THAT(During(0s), ElementsAre("connect"));
  // With this handshake the client does the pinging: the 2 below is its own, sent after 25 s.
  EXPECT_THAT(During(25s), ElementsAre("ping"));
  client->Disconnect();
  EXPECT_THAT(During(0s), IsEmpty());
  EXPECT_THAT(heard, ElementsAre("40/tables?token=abc,", "2", "41/tables,"));
}

TEST_F(SocketClientTest, ARefusalIsFinalAndNamed) {
  const auto declined = [](int status, std::string reason, std::string body = {}) {
    // Copies what it captures, since the function it returns is called long after these parameters
    // are gone.
    return [=](sim::ServerEnd& end) { end.Decline({status, reason, body}); };
  };
  const auto saying = [](std::vector<std::string> messages) {
    return [=](sim::ServerEnd& end) {
      for (const std::string& message : messages) end.Send(message);
    };
  };
  // The reason may be an object with a message, a bare string or absent, and each form gives
  // readable text. From a declined upgrade the message of a JSON body is quoted, but an HTML page
  // is left out.
  const std::pair<std::function<void(sim::ServerEnd&)>, const char*> cases[] = {
      {saying({HANDSHAKE_4, R"(44{"message":"Invalid namespace"})"}),
       "refused: the server refused the namespace /: Invalid namespace"},
      {saying({HANDSHAKE, R"(44"Full")"}), "refused: the server refused the namespace /: Full"},
      {saying({HANDSHAKE_4, "44"}), "refused: the server refused the namespace /: no reason given"},
      {saying({"<html>"}), "refused: the server does not speak socket.io as this client does (Malformed handshake)"},
      {declined(400, "Bad Request", R"({"code":5,"message":"Unsupported protocol version"})"),
       "refused: the server does not speak socket.io as this client does (HTTP 400 Bad Request: Unsupported "
       "protocol version)"},
      {declined(403, "Forbidden", "<html>no</html>"),
       "refused: the server declined the upgrade with HTTP 403 Forbidden"},
  };
  const auto scripted = world.Network().onAccept;
  for (const auto& [answer, outcome] : cases) {
    // While it reconnects too.
    Connect();
    world.Network().onAccept = [&](const std::shared_ptr<sim::ServerEnd>& accepted) { answer(*accepted); };
    server.Drop();
    // The first attempt comes at most 1.5 s after the loss, so 2 s are enough to see it refused.
    // The quiet minute after it shows that no second attempt follows.
    EXPECT_THAT(During(2s), ElementsAre("disconnect: transport close", "attempt 1", outcome));
    EXPECT_THAT(During(1min), IsEmpty());
    EXPECT_EQ(client->State(), SocketState::Closed);
    // Puts the scripted server back for the next round's Connect, and drops the handler that
    // refers to this round's variables.
    world.Network().onAccept = scripted;
  }
}

TEST_F(SocketClientTest, AServerErrorOnTheUpgradeIsTriedAgain) {
  Connect();
  world.Network().onAccept = [](const std::shared_ptr<sim::ServerEnd>& accepted) {
    accepted->Decline({503, "Service Unavailable", "restarting"});
  };
  server.Drop();
  EXPECT_THAT(During(2s), ElementsAre("disconnect: transport close", "attempt 1",
                                      "error: HTTP 503 Service Unavailable: restarting"));
  // Unlike the refusals above, a 503 leaves the client trying: the second pause is at most 3 s.
  EXPECT_THAT(During(3s), testing::Contains("attempt 2"));
}

TEST_F(SocketClientTest, AMalformedAddressIsAConnectErrorButNotInsideTheCall) {
  client.emplace("h:1:2", 5s, journal.Handlers());
  client->Connect();
  // Nothing may be reported before Connect returns, so that a caller isn't called back in the
  // middle of its own call.
  EXPECT_THAT(journal.Take(), IsEmpty());
  EXPECT_THAT(During(1min), ElementsAre("error: Malformed address"));
}

TEST_F(SocketClientTest, PingsAndTakesAMissedPongForALostConnection) {
  Connect();
  // Raised only after the connection stands. The ping leaves at 25000 ms and its pong needs 40 ms
  // each way, so it arrives at 25080: one millisecond after the first two steps, 24999 + 80.
  world.Network().latency = TimeSpan::FromMilliseconds(40);
  EXPECT_THAT(During(24999ms), IsEmpty());
  EXPECT_THAT(During(80ms), ElementsAre("ping"));
  EXPECT_THAT(During(1ms), ElementsAre("pong"));

  server.silent = true;
  // Counted from the last pong: 25 s to the next ping and 5 s without an answer make 30 s, reached
  // by the step of 1 ms below.
  EXPECT_THAT(During(29999ms), ElementsAre("ping"));
  EXPECT_THAT(During(1ms), ElementsAre("disconnect: ping timeout"));
  // Up to 1.5 s of pause and then the 5 s limit of an attempt that gets no answer.
  EXPECT_THAT(During(6500ms), testing::IsSupersetOf({"attempt 1", "timeout"}));

  server.silent = false;
  EXPECT_THAT(During(4s), ElementsAre("attempt 2", "reconnect", "connect"));
}

TEST_F(SocketClientTest, ReconnectsWithGrowingPausesAndCountsAnewAfterEachLoss) {
  Connect();
  std::vector<double> pauses;
  TimeSpan last;
  journal.inHandler = [&](const std::string& line) {
    // Measures from the line noted before, whatever it was. As refusals come at once, that is the
    // time from the loss or the last failure to the attempt.
    const TimeSpan pause = world.Clock().SinceStart() - std::exchange(last, world.Clock().SinceStart());
    if (line.starts_with("attempt")) pauses.push_back(pause.TotalSeconds());
  };
  server.refusing = true;
  server.Drop();
  EXPECT_THAT(During(1500ms), testing::IsSupersetOf({"disconnect: transport close", "attempt 1"}));
  EXPECT_FALSE(client->Emit("stale", ""));
  EXPECT_THAT(During(10min), testing::IsSupersetOf({"attempt 101", "error: Connection refused"}));

  for (size_t index = 0; index < pauses.size(); ++index) {
    // The middle values are 1, 2, 4 and then 5 s, each spread from half to one and a half times,
    // with 5 s as the ceiling. The third pause thus lies between 2 and 5, not 6.
    const double nominal = index < 3 ? 1 << index : 5;
    EXPECT_GE(pauses[index], nominal / 2) << index;
    EXPECT_LE(pauses[index], std::min(nominal * 1.5, 5.0)) << index;
  }
  // Pauses that merely repeated the middle values would give four different numbers; the spread
  // must give many more.
  EXPECT_GT(std::set(pauses.begin(), pauses.end()).size(), 20u);

  server.refusing = false;
  EXPECT_THAT(During(5s), ElementsAre(testing::StartsWith("attempt"), "reconnect", "connect"));
  EXPECT_EQ(client->Id(), server.Id());
  // The event emitted while the connection was down was refused and isn't sent later.
  EXPECT_THAT(server.events, IsEmpty());

  server.Drop();
  // A successful connection resets the count and the pause, so the first attempt is again number 1
  // and due within 1.5 s.
  EXPECT_THAT(During(1500ms), ElementsAre("disconnect: transport close", "attempt 1", "reconnect", "connect"));
}

TEST_F(SocketClientTest, StaysAwayOnceTheServerHasDisconnectedIt) {
  Connect();
  // When the server itself ends the session the client doesn't reconnect, unlike after a dropped
  // connection.
  server.Kick();
  server.Emit("late", "");
  EXPECT_THAT(During(1min), ElementsAre("disconnect: io server disconnect"));
  EXPECT_FALSE(server.IsConnected());
}

TEST_F(SocketClientTest, CanBeDestroyedInsideAnyHandler) {
  // Pairs the line whose handler destroys the client with the connections the server should have
  // seen by then. For "attempt 1" that is still 1, as the client is gone before it connects again.
  const std::pair<std::string, int> cases[] = {
      {"connect", 1},   {"ping", 1},      {"pong", 1}, {"push: a", 1}, {"disconnect: transport close", 1},
      {"attempt 1", 1}, {"reconnect", 2},
  };
  for (const auto& [last, connections] : cases) {
    server.connections = 0;
    client.emplace("game.test", 5s, journal.Handlers());
    journal.inHandler = [&](const std::string& line) {
      if (line == last) client.reset();
    };
    client->Connect();
    // Past the 25 s of the first ping, so that the ping and pong cases come about.
    world.Step(TimeSpan::FromSeconds(26));
    server.Emit("push", "a");
    server.Drop();
    // The chosen line must be the last: a destroyed client reports nothing more, and the checks
    // below want its connection closed and no timer left running.
    EXPECT_EQ(During(1min).back(), last);
    EXPECT_EQ(server.connections, connections) << last;
    EXPECT_FALSE(server.IsConnected()) << last;
    EXPECT_EQ(world.Clock().PendingTimers(), 0u) << last;
  }
}

TEST_F(SocketClientTest, AFailingHandlerDoesNotEndTheConnection) {
  Connect();
  journal.inHandler = [](const std::string& line) {
    if (line == "push: bad") throw std::runtime_error("handler broke");
  };
  server.Emit("push", "bad");
  server.Emit("push", "good");
  // The bad line is missing because the hook threw before it was noted. The exception ends up with
  // TakeError, and the next event comes through on the same connection.
  EXPECT_THAT(During(0s), ElementsAre("push: good"));
  EXPECT_TRUE(test::TakeError("handler broke"));
}

}  // namespace
}  // namespace tilehaven::platform
