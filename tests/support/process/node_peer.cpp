/*
 * Builds the command line for a Node script and, for a peer, starts it and blocks until its first
 * line of output gives the port.
 */
#include "support/process/node_peer.h"

#include "support/paths.h"

#include <filesystem>
#include <stdexcept>

namespace tilehaven::test {

std::vector<std::string> NodeCommand(std::string_view script, const std::vector<std::string>& arguments) {
  std::vector<std::string> command{"node", SourceDir() / "tests/peer" / script};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

NodePeer::NodePeer(std::string_view script, const std::vector<std::string>& arguments, const ProcessOptions& options)
    : ChildProcess(NodeCommand(script, arguments), options) {
  constexpr std::string_view READY = "ready ";
  // The end of the output and a timeout both become an empty line, which fails the prefix test.
  const std::string line = ReadLine().value_or("");
  if (!line.starts_with(READY)) {
    std::string failure = std::string(script) + " did not start: " + line;
    if (!std::filesystem::exists(SourceDir() / "tests/peer/node_modules/socket.io")) {
      failure += " (the peers' modules are missing: build any test program, or run `make tests/peer/node_modules`)";
    }
    // The base is already constructed, so this throw runs its destructor and the child is killed.
    throw std::runtime_error(failure);
  }
  // "ready 8080" leaves "8080".
  port = std::stoi(line.substr(READY.size()));
}

std::string NodePeer::Address() const { return "127.0.0.1:" + std::to_string(port); }

}  // namespace tilehaven::test
