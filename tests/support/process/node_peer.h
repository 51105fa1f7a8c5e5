// Starts the Node scripts of tests/peer/, which share no code with the client and so can judge what it speaks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/process/child_process.h"

namespace tilehaven::test {

// The command that runs a script of tests/peer/, for `ChildProcess` and `RunProcess`.
std::vector<std::string> NodeCommand(std::string_view script, const std::vector<std::string>& arguments = {});

// A script that serves on the loopback interface. Its first line of output must be "ready <port>"; the constructor
// waits for that line and throws without it.
class NodePeer : public ChildProcess {
 public:
  explicit NodePeer(std::string_view script, const std::vector<std::string>& arguments = {},
                    const ProcessOptions& options = {});

  int Port() const { return port; }
  // "127.0.0.1:<port>"
  std::string Address() const;

 private:
  int port = 0;
};

}  // namespace tilehaven::test
