/*
 * Runs SocketClient over real WebSockets against a server in a process of its own, and repeats
 * each test for all the servers listed below. A test calls Serve, then Connect, which builds a new
 * client and returns the first line its handlers produce. From there two records are compared: the
 * journal holds what the client reported, the peer's lines what the server saw. Next waits for a
 * line, so the tests mostly follow events and not the clock.
 */
#include "platform/net/websocket_channel.h"

#include <csignal>
#include <thread>

#include "base/run_state.h"
#include "platform/net/certificate.h"
#include "platform/net/socket_journal.h"
#include "sim/doubles/virtual_platform.h"
#include "support/process/node_peer.h"

namespace tilehaven::platform {
namespace {

using namespace std::chrono_literals;
using testing::StartsWith;

// The real servers, each with its default options: socket.io 2, and socket.io 4 without and with Engine.IO 3.
const std::vector<std::string> SERVERS[] = {
    {"--library", "socket.io"},
    {"--library", "socket.io-v4"},
    {"--library", "socket.io-v4", "--allow-eio3"},
};

// The socket client on real WebSockets, against a real socket.io server.
class ThreadedSocket : public testing::TestWithParam<std::vector<std::string>> {
 protected:
  // The members are complete before this body runs, so the real factory is provided after the
  // virtual platform has been set up.
  ThreadedSocket() { Provide<ChannelFactory>(MakeWebSocketFactory()); }

  void Serve(std::vector<std::string> arguments = {}) {
    arguments.insert(arguments.end(), GetParam().begin(), GetParam().end());
    peer.emplace("socket_server.js", arguments);
  }
  // Engine.IO 4, in which the server pings.
  bool SpeaksEngineIo4() const { return GetParam().at(1) == "socket.io-v4"; }

  // How the first attempt ends.
  std::string Connect(const std::string& address, std::chrono::milliseconds timeout = 60s) {
    // emplace destroys a former client before it builds the next one, so a test may connect
    // several times in a row.
    client.emplace(address, timeout, journal.Handlers());
    client->Connect();
    return journal.Next();
  }

  test::SocketJournal journal;  // Outlives the I/O thread, which ends with the platform.
  sim::VirtualPlatform world;
  std::optional<test::NodePeer> peer;
  // Declared last and therefore destroyed first, while the peer, the platform and the journal that
  // its handlers write to still exist.
  std::optional<SocketClient> client;
};

TEST_P(ThreadedSocket, CarriesEventsBothWaysAndSaysGoodbye) {
  Serve();
  ASSERT_EQ(Connect(peer->Address()), "connect");
  EXPECT_EQ(peer->ReadLine(), "connected " + client->Id());

  const std::string odd = "三人麻将 \"🀄\" \\ \n\t\x01";
  // Grows to at least 1 MiB, far beyond the 65,535 bytes that the 16-bit length of a WebSocket
  // frame can state.
  std::string large;
  while (large.size() < 1 << 20) large += odd;
  client->Emit("echo", large);
  client->Emit("measure", "三人麻将🀄");
  client->Emit("echo", odd);
  // Not EXPECT_EQ, which would print both of the huge texts on a failure.
  EXPECT_TRUE(journal.Next() == "echoed: " + large);
  // Counted in characters: four Han characters and one tile make 5, though they take 16 bytes in
  // UTF-8 and six units in UTF-16.
  EXPECT_EQ(journal.Next(), "measured: 5 个字");
  EXPECT_EQ(journal.Next(), "echoed: " + odd);

  client.reset();
  // This reason shows that the destructor takes leave with a disconnect message and does not just
  // drop the connection.
  EXPECT_EQ(peer->ReadLine(), "disconnected client namespace disconnect");
}

TEST_P(ThreadedSocket, KeepsTheOrderOfEachEmittingThread) {
  Serve();
  ASSERT_EQ(Connect(peer->Address()), "connect");
  constexpr int COUNT = 200;
  const auto emit = [this](const std::string& sender) {
    for (int number = 0; number < COUNT; ++number) client->Emit("echo", sender + std::to_string(number));
  };
  // A jthread joins at the end of its scope, also when an ASSERT leaves the test early, so neither
  // thread can emit through a client that is gone.
  const std::jthread first(emit, "a");
  const std::jthread second(emit, "b");

  std::map<char, int> next;
  for (int received = 0; received < 2 * COUNT; ++received) {
    const std::string text = journal.Next().substr(std::string_view("echoed: ").size());
    // Counts for each sender separately, starting at zero: a0 has to come before a1, while b0 may
    // fall anywhere among them.
    ASSERT_EQ(std::stoi(text.substr(1)), next[text[0]]++);
  }
}

TEST_P(ThreadedSocket, PingsOrIsPinged) {
  Serve({"--ping-interval", "20"});
  ASSERT_EQ(Connect("ws://" + peer->Address()), "connect");
  for (const char* expected : {"ping", "pong", "ping", "pong"}) {
    // In Engine.IO 3 the client pings and hears a pong. In 4 it only hears the server's pings, so
    // the two pongs are left out of the expected lines.
    if (SpeaksEngineIo4() && expected == std::string_view("pong")) continue;
    EXPECT_EQ(journal.Next(), expected);
  }
}

TEST_P(ThreadedSocket, ReachesTheNamespaceWithTheQueryAndAnswersWhatItCannotRead) {
  Serve();
  ASSERT_EQ(Connect(peer->Address() + "/tables?token=%E9%BA%BB"), "connect");
  // Socket.io 2 also connects every client to the root namespace.
  if (!SpeaksEngineIo4()) EXPECT_EQ(peer->ReadLine(), "connected " + client->Id() + " with 麻");
  EXPECT_EQ(peer->ReadLine(), "connected " + client->Id() + " to /tables with 麻");
  client->Emit("odd", "");
  client->Emit("echo", "after");
  EXPECT_EQ(journal.Next(), "asking: answer me");
  // The echo comes straight after the question, so nothing else that "odd" set off has reached a
  // handler.
  EXPECT_EQ(journal.Next(), "echoed: after");
  EXPECT_EQ(peer->ReadLine(), "acknowledged 0");
  client.reset();
  EXPECT_THAT(peer->ReadLine().value(), StartsWith("disconnected"));
}

TEST_P(ThreadedSocket, CanBeDestroyedInTheHandlerOfAServerDisconnect) {
  Serve();
  std::mutex owner;
  // The journal calls this before it writes the line. Once Next returns the disconnect, the client
  // is already destroyed and the test may build another.
  journal.inHandler = [&](const std::string& line) {
    if (!line.starts_with("disconnect")) return;
    const std::scoped_lock lock(owner);
    client.reset();
  };
  ASSERT_EQ(Connect(peer->Address()), "connect");
  {
    // Keeps the handler from destroying the client while this thread is still inside Emit.
    const std::scoped_lock lock(owner);
    client->Emit("kick", "");
  }
  EXPECT_EQ(journal.Next(), "disconnect: io server disconnect");
  EXPECT_EQ(Connect(peer->Address()), "connect");
}

TEST_P(ThreadedSocket, CanBeDestroyedAtAnyMomentOfAConnection) {
  Serve({"--ping-interval", "1"});
  for (int round = 0; round < 50; ++round) {
    SocketClient passing(peer->Address(), 60s, {});
    passing.Connect();
    // Waits from 0 up to 9.8 milliseconds, in steps of 0.2, so the destructor at the end of the
    // round meets the connection at different stages.
    std::this_thread::sleep_for(round * 200us);
    passing.Emit("flood", "100000");
  }
  EXPECT_EQ(Connect(peer->Address()), "connect");
}

TEST_P(ThreadedSocket, FindsAKilledServerAgainOnceItIsBack) {
  Serve();
  ASSERT_EQ(Connect(peer->Address()), "connect");
  const std::string firstId = client->Id();

  peer->Kill();
  EXPECT_THAT(journal.Next(), StartsWith("disconnect: transport"));
  EXPECT_EQ(journal.Next(), "attempt 1");
  EXPECT_EQ(journal.Next(), "error: Connection refused");

  // The old port, as the client goes on trying the same address. It is read before Serve replaces
  // the killed peer.
  Serve({"--port", std::to_string(peer->Port())});
  // How many attempts fail before the server is up depends on timing, so their lines are skipped.
  journal.SkipTo("reconnect");
  EXPECT_EQ(journal.Next(), "connect");
  EXPECT_NE(client->Id(), firstId);
  EXPECT_EQ(peer->ReadLine(), "connected " + client->Id());
  client->Emit("echo", "again");
  EXPECT_EQ(journal.Next(), "echoed: again");
}

TEST_P(ThreadedSocket, GivesUpOnAServerThatHasFallenSilent) {
  Serve({"--ping-interval", "100", "--ping-timeout", "1500"});
  ASSERT_EQ(Connect(peer->Address()), "connect");
  // A stopped process keeps its connections open, so no error arrives and only the missing pings
  // or pongs can reveal the silence.
  peer->Signal(SIGSTOP);
  EXPECT_EQ(journal.SkipTo("disconnect"), "disconnect: ping timeout");

  client.reset();
  // Only after the client is gone can no further attempt be written. A line left over here would
  // be taken for the outcome of the next Connect.
  journal.Take();
  // The kernel still accepts connections for the stopped server, hence a timeout and not a refused
  // connection.
  EXPECT_EQ(Connect(peer->Address(), 200ms), "timeout");
}

TEST_P(ThreadedSocket, ReportsEachKindOfRefusal) {
  Serve({"--refuse", "服务器已满"});
  EXPECT_EQ(Connect(peer->Address()), "refused: the server refused the namespace /: 服务器已满");
  EXPECT_EQ(Connect(peer->Address() + "/nowhere"),
            "refused: the server refused the namespace /nowhere: Invalid namespace");
  // TLS against a plain server counts as an error, like an unreachable one, and not as a refusal.
  EXPECT_THAT(Connect("wss://" + peer->Address()), StartsWith("error: "));
  peer->Kill();
  EXPECT_EQ(Connect(peer->Address()), "error: Connection refused");

  if (SpeaksEngineIo4()) {
    Serve({"--polling-only"});
    EXPECT_EQ(Connect(peer->Address()),
              "refused: the server does not speak socket.io as this client does (HTTP 400 Bad Request: Transport "
              "unknown)");
  }
  Serve({"--forbid"});
  EXPECT_THAT(Connect(peer->Address()), StartsWith("refused: the server declined the upgrade with HTTP 40"));
  const test::NodePeer noWebSockets("http_server.js");
  EXPECT_THAT(Connect(noWebSockets.Address()), StartsWith("refused: "));
}

TEST_P(ThreadedSocket, RefusesAnOversizedMessage) {
  Serve();
  ASSERT_EQ(Connect(peer->Address()), "connect");
  client->Emit("flood", std::to_string(MAX_MESSAGE_BYTES));
  // The connection ends; the message is neither cut short nor skipped. A plain comparison also
  // keeps a huge text out of the failure output.
  EXPECT_TRUE(journal.Next() == "disconnect: transport error");
}

TEST_P(ThreadedSocket, ChecksCertificateAndHostName) {
  for (const auto& [subject, host, trusted, accepted] : test::TRUST_CASES) {
    SCOPED_TRACE(subject + " reached as " + host);
    const test::Certificate certificate(subject);
    // A factory for each case, in place before Connect builds the client that is to use it.
    Provide<ChannelFactory>(MakeWebSocketFactory(trusted ? certificate.File() : ""));
    Serve(certificate.PeerArguments());

    const std::string outcome = Connect("wss://" + host + ":" + std::to_string(peer->Port()));
    // Final, as no retry would change it.
    EXPECT_THAT(outcome, StartsWith(accepted ? "connect" : "refused: the server's certificate was refused: "));
    // Without a connection no echo will come, and Next would wait for a minute and then throw.
    if (client->Emit("echo", "密")) EXPECT_EQ(journal.Next(), "echoed: 密");
    client.reset();
  }
}

TEST_P(ThreadedSocket, AClientThatOutlivesTheNetworkDoesNothing) {
  Serve();
  ASSERT_EQ(Connect(peer->Address()), "connect");
  // Takes the line about the connection, so that the next one read is the disconnect.
  peer->ReadLine();
  // Takes the network away under a living client. The server sees a lost transport and no goodbye,
  // and the client must not report anything, neither now nor on the calls below.
  ResetRunState();
  EXPECT_THAT(peer->ReadLine().value(), StartsWith("disconnected transport"));
  client->Emit("echo", "");
  client->Disconnect();
  EXPECT_THAT(journal.Take(), testing::IsEmpty());
}

// GoogleTest allows no dots or hyphens in these names, so the library's name cannot serve. The
// length is looked at first because the last two servers share the same library.
INSTANTIATE_TEST_SUITE_P(, ThreadedSocket, testing::ValuesIn(SERVERS), [](const auto& server) -> std::string {
  if (server.param.size() > 2) return "Version4WithEngineIo3";
  return server.param[1] == "socket.io" ? "Version2" : "Version4";
});

}  // namespace
}  // namespace tilehaven::platform
