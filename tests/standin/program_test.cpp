/*
 * Runs the standin as a program of its own and talks to it through Node clients, checking its
 * start, its exit status and its answer to bad options. Start waits for the line that begins with
 * "ready" and returns the two addresses in it, RunClient hands those to a script, and the lines
 * which the script prints are what the tests compare.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "base/text.h"
#include "support/paths.h"
#include "support/process/child_process.h"
#include "support/process/node_peer.h"

namespace tilehaven::test {
namespace {

const std::string PROGRAM = BinaryDir() / "bin/tilehaven-standin";

class StandinProgram : public testing::Test {
 protected:
  // Its HTTP and socket addresses.
  std::vector<std::string> Start() {
    // Port 0 lets the system choose a free one, so the addresses are known only from the first
    // line: the word ready, then HTTP, then socket.
    server.emplace(std::vector<std::string>{PROGRAM, "--http-port", "0", "--socket-port", "0", "--seed", "7"});
    std::vector<std::string> ready = Split(server->ReadLine().value(), ' ');
    EXPECT_EQ(ready.size(), 3u);
    return {ready.at(1), ready.at(2)};
  }
  std::vector<std::string> RunClient(const std::vector<std::string>& arguments) {
    return Split(RunProcess(NodeCommand("standin_client.js", arguments)).output, '\n', EmptyPieces::Drop);
  }

  // Emplacing a new child replaces the former one, which the test has stopped and waited for by
  // then.
  std::optional<ChildProcess> server;
};

TEST_F(StandinProgram, AVariationThatItDoesNotKnowStopsItBeforeItListens) {
  const ProcessResult result = RunProcess({PROGRAM, "--vary", "drop,nulls"}, {}, {.captureErrors = true});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.output.find("No variation is called \"nulls\""), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("ready"), std::string::npos);
}

TEST_F(StandinProgram, TheRealSocketIoClientsLogInAndAreDealtAHand) {
  const std::vector<std::string> addresses = Start();
  std::vector<std::string> ids;
  for (const char* library : {"socket.io-client", "socket.io-client-v4"}) {
    SCOPED_TRACE(library);
    std::vector<std::string> lines = RunClient({addresses[0], addresses[1], library});
    ASSERT_EQ(lines.size(), 7u);
    // The fifth line names the connection and differs from run to run, so it is kept apart and the
    // other six are compared as they stand.
    ids.push_back(lines[4]);
    lines.erase(lines.begin() + 4);
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "heartbeat 200", R"(upgrades 101, 101, 400 {"code":5,"message":"Unsupported protocol version"})",
                  "http login SUCCESS", "namespace Invalid namespace", "socket login SUCCESS", "dealt 13"}));
  }
  EXPECT_EQ(RunClient({addresses[0], addresses[1], "socket.io-client-v4", "--forge"}).back(),
            "socket login ERR_UNAUTHORIZED");
  EXPECT_EQ(RunClient({addresses[0], addresses[1], "socket.io-client", "--forge"}).back(),
            "socket login ERR_UNAUTHORIZED");

  // The first server still runs and holds this port, so a second one cannot listen there and exits
  // with 1; this has to come before the SIGTERM.
  const std::string takenPort = Split(addresses[0], ':').back();
  EXPECT_EQ(RunProcess({PROGRAM, "--http-port", takenPort}, {}, {.captureErrors = true}).exitStatus, 1);
  server->Signal(SIGTERM);
  EXPECT_EQ(server->Wait(), 0);

  // The same seed does not give the same connection again, whose signatures would then be valid.
  const std::vector<std::string> again = Start();
  // ids[0] came from this same library, so the two connection lines are compared like with like.
  const std::vector<std::string> lines = RunClient({again[0], again[1], "socket.io-client"});
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_NE(lines[4], ids[0]);
  EXPECT_TRUE(lines[4].starts_with("connection "));
}

TEST_F(StandinProgram, SetsUpFlowsByNameAndRefusesAnUnknownOne) {
  server.emplace(std::vector<std::string>{PROGRAM, "--http-port", "0", "--socket-port", "0", "--setup", "exam",
                                          "--setup", "everything"});
  EXPECT_TRUE(server->ReadLine().value().starts_with("ready "));
  server->Signal(SIGTERM);
  EXPECT_EQ(server->Wait(), 0);
  const ProcessResult refused = RunProcess({PROGRAM, "--setup", "lottery"}, {}, {.captureErrors = true});
  EXPECT_NE(refused.exitStatus, 0);
  EXPECT_NE(refused.output.find("lottery"), std::string::npos) << refused.output;
}

}  // namespace
}  // namespace tilehaven::test
