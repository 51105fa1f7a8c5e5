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

// The socket client on real WebSockets, against a real socket.io server.
class ThreadedSocket : public testing::Test {
 protected:
  ThreadedSocket() { Provide<ChannelFactory>(MakeWebSocketFactory()); }

  void Serve(const std::vector<std::string>& arguments = {}) { peer.emplace("socket_server.js", arguments); }

  // How the first attempt ends.
  std::string Connect(const std::string& address, std::chrono::milliseconds timeout = 60s) {
    client.emplace(address, timeout, journal.Handlers());
    client->Connect();
    return journal.Next();
  }

  test::SocketJournal journal;  // Outlives the I/O thread, which ends with the platform.
  sim::VirtualPlatform world;
  std::optional<test::NodePeer> peer;
  std::optional<SocketClient> client;
};

TEST_F(ThreadedSocket, CarriesEventsBothWaysAndSaysGoodbye) {
  Serve();
  ASSERT_EQ(Connect(peer->Address()), "connect");
  EXPECT_EQ(peer->ReadLine(), "connected " + client->Id());

  const std::string odd = "三人麻将 \"🀄\" \\ \n\t\x01";
  std::string large;
  while (large.size() < 1 << 20) large += odd;
  client->Emit("echo", large);
  client->Emit("measure", "三人麻将🀄");
  client->Emit("echo", odd);
  EXPECT_TRUE(journal.Next() == "echoed: " + large);
  EXPECT_EQ(journal.Next(), "measured: 5 个字");
  EXPECT_EQ(journal.Next(), "echoed: " + odd);

  client.reset();
  EXPECT_EQ(peer->ReadLine(), "disconnected client namespace disconnect");
}

TEST_F(ThreadedSocket, KeepsTheOrderOfEachEmittingThread) {
  Serve();
  ASSERT_EQ(Connect(peer->Address()), "connect");
  constexpr int COUNT = 200;
  const auto emit = [this](const std::string& sender) {
    for (int number = 0; number < COUNT; ++number) client->Emit("echo", sender + std::to_string(number));
  };
  const std::jthread first(emit, "a");
  const std::jthread second(emit, "b");

  std::map<char, int> next;
  for (int received = 0; received < 2 * COUNT; ++received) {
    const std::string text = journal.Next().substr(std::string_view("echoed: ").size());
    ASSERT_EQ(std::stoi(text.substr(1)), next[text[0]]++);
  }
}

TEST_F(ThreadedSocket, PingsAndGetsPongs) {
  Serve({"--ping-interval", "20"});
  ASSERT_EQ(Connect("ws://" + peer->Address()), "connect");
  for (const char* expected : {"ping", "pong", "ping", "pong"}) EXPECT_EQ(journal.Next(), expected);
}

TEST_F(ThreadedSocket, CanBeDestroyedInTheHandlerOfAServerDisconnect) {
  Serve();
  std::mutex owner;
  journal.inHandler = [&](const std::string& line) {
    if (!line.starts_with("disconnect")) return;
    const std::scoped_lock lock(owner);
    client.reset();
  };
  ASSERT_EQ(Connect(peer->Address()), "connect");
  {
    const std::scoped_lock lock(owner);
    client->Emit("kick", "");
  }
  EXPECT_EQ(journal.Next(), "disconnect: io server disconnect");
  EXPECT_EQ(Connect(peer->Address()), "connect");
}

TEST_F(ThreadedSocket, CanBeDestroyedAtAnyMomentOfAConnection) {
  Serve({"--ping-interval", "1"});
  for (int round = 0; round < 50; ++round) {
    SocketClient passing(peer->Address(), 60s, {});
    passing.Connect();
    std::this_thread::sleep_for(round * 200us);
    passing.Emit("flood", "100000");
  }
  EXPECT_EQ(Connect(peer->Address()), "connect");
}

TEST_F(ThreadedSocket, FindsAKilledServerAgainOnceItIsBack) {
  Serve();
  ASSERT_EQ(Connect(peer->Address()), "connect");
  const std::string firstId = client->Id();

  peer->Kill();
  EXPECT_THAT(journal.Next(), StartsWith("disconnect: transport"));
  EXPECT_EQ(journal.Next(), "attempt 1");
  EXPECT_EQ(journal.Next(), "error: Connection refused");

  Serve({"--port", std::to_string(peer->Port())});
  journal.SkipTo("reconnect");
  EXPECT_EQ(journal.Next(), "connect");
  EXPECT_NE(client->Id(), firstId);
  EXPECT_EQ(peer->ReadLine(), "connected " + client->Id());
  client->Emit("echo", "again");
  EXPECT_EQ(journal.Next(), "echoed: again");
}

TEST_F(ThreadedSocket, GivesUpOnAServerThatHasFallenSilent) {
  Serve({"--ping-interval", "100", "--ping-timeout", "1500"});
  ASSERT_EQ(Connect(peer->Address()), "connect");
  peer->Signal(SIGSTOP);
  EXPECT_EQ(journal.SkipTo("disconnect"), "disconnect: ping timeout");

  client.reset();
  journal.Take();
  EXPECT_EQ(Connect(peer->Address(), 200ms), "timeout");
}

TEST_F(ThreadedSocket, ReportsEachKindOfRefusal) {
  Serve({"--refuse", "服务器已满"});
  EXPECT_EQ(Connect(peer->Address()), "error: 服务器已满");
  EXPECT_THAT(Connect("wss://" + peer->Address()), StartsWith("error: "));
  peer->Kill();
  EXPECT_EQ(Connect(peer->Address()), "error: Connection refused");

  const test::NodePeer noWebSockets("http_server.js");
  EXPECT_THAT(Connect(noWebSockets.Address()), StartsWith("error: "));
}

TEST_F(ThreadedSocket, RefusesAnOversizedMessage) {
  Serve();
  ASSERT_EQ(Connect(peer->Address()), "connect");
  client->Emit("flood", std::to_string(MAX_MESSAGE_BYTES));
  EXPECT_TRUE(journal.Next() == "disconnect: transport error");
}

TEST_F(ThreadedSocket, ChecksCertificateAndHostName) {
  for (const auto& [subject, host, trusted, accepted] : test::TRUST_CASES) {
    SCOPED_TRACE(subject + " reached as " + host);
    const test::Certificate certificate(subject);
    Provide<ChannelFactory>(MakeWebSocketFactory(trusted ? certificate.File() : ""));
    Serve(certificate.PeerArguments());

    const std::string outcome = Connect("wss://" + host + ":" + std::to_string(peer->Port()));
    EXPECT_THAT(outcome, StartsWith(accepted ? "connect" : "error: certificate verify failed"));
    if (client->Emit("echo", "密")) EXPECT_EQ(journal.Next(), "echoed: 密");
    client.reset();
  }
}

TEST_F(ThreadedSocket, AClientThatOutlivesTheNetworkDoesNothing) {
  Serve();
  ASSERT_EQ(Connect(peer->Address()), "connect");
  peer->ReadLine();
  ResetRunState();
  EXPECT_THAT(peer->ReadLine().value(), StartsWith("disconnected transport"));
  client->Emit("echo", "");
  client->Disconnect();
  EXPECT_THAT(journal.Take(), testing::IsEmpty());
}

}  // namespace
}  // namespace tilehaven::platform
