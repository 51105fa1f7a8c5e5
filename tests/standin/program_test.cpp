#include <gtest/gtest.h>

#include <csignal>

#include "base/text.h"
#include "support/paths.h"
#include "support/process/child_process.h"
#include "support/process/node_peer.h"

namespace tilehaven::test {
namespace {

TEST(StandinProgram, TheRealSocketIoClientLogsInAndIsDealtAHand) {
  const std::string program = BinaryDir() / "bin/tilehaven-standin";
  ChildProcess server({program, "--http-port", "0", "--socket-port", "0", "--seed", "7"});
  const std::vector<std::string> ready = Split(server.ReadLine().value(), ' ');
  ASSERT_EQ(ready.size(), 3u);

  const ProcessResult client = RunProcess(NodeCommand("standin_client.js", {ready[1], ready[2]}));
  EXPECT_EQ(client.output, "heartbeat 200\nhttp login SUCCESS\nsocket login SUCCESS\ndealt 13\n");

  const std::string takenPort = Split(ready[1], ':').back();
  EXPECT_EQ(RunProcess({program, "--http-port", takenPort}, {}, {.captureErrors = true}).exitStatus, 1);
  server.Signal(SIGTERM);
  EXPECT_EQ(server.Wait(), 0);
}

}  // namespace
}  // namespace tilehaven::test
