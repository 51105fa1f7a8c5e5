// Runs another program beside a test and talks to it through its standard input and output.
// The child is killed when its object goes, and also when the test program dies, so none is left behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tilehaven::test {

struct ProcessOptions {
  std::vector<std::string> environment;  // "NAME=value" entries that add to or replace the test's own.
  bool captureErrors = false;            // Standard error joins the output; otherwise it goes to the test's.
};

class ChildProcess {
 public:
  // Generous, because it only runs out in a failing test and the machine may be busy.
  static constexpr std::chrono::milliseconds PATIENCE = std::chrono::seconds(60);

  // The first word is looked up in PATH; no shell is involved. A program that cannot be started exits with 127.
  explicit ChildProcess(std::vector<std::string> command, const ProcessOptions& options = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Id() const { return id; }

  // Collects output meanwhile, so a child that answers while it reads cannot block a large write.
  void Write(std::string_view text);
  void WriteLine(const std::string& line) { Write(line + '\n'); }
  void CloseInput();

  // The next line without its line feed; none at the end of the output or when the time runs out.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = PATIENCE);
  // Everything not yet read, up to the end of the output. Throws when the time runs out.
  std::string ReadToEnd(std::chrono::milliseconds timeout = PATIENCE);

  void Signal(int signal);
  // Kills the child without warning and waits until it is gone.
  void Kill();
  // The exit status, or 128 plus the number of the fatal signal. Throws when the time runs out.
  int Wait(std::chrono::milliseconds timeout = PATIENCE);

 private:
  using Deadline = std::chrono::steady_clock::time_point;

  // Waits for more output; false once it has ended or the deadline has passed.
  bool Collect(Deadline deadline);

  pid_t id = -1;
  int input = -1;
  int output = -1;
  std::string unread;
  std::optional<int> exitStatus;
};

struct ProcessResult {
  int exitStatus = 0;
  std::string output;
};

// Runs a program to its end with the given standard input.
ProcessResult RunProcess(std::vector<std::string> command, std::string_view input = {},
                         const ProcessOptions& options = {});

}  // namespace tilehaven::test
