/*
 * Runs a program with its input on a socket and its output on a pipe. Output gathers in `unread`
 * through Collect, which writing and waiting call as well as reading, so that a child does not
 * hang on a full pipe meanwhile. Once Wait has stored the exit status, the process ID is not used
 * again.
 */
#include "support/process/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace tilehaven::test {
namespace {

using namespace std::chrono_literals;

std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }

// Must directly follow the call it checks, before anything else can change errno.
void Check(long result, const char* call) {
  if (result < 0) throw std::system_error(errno, std::generic_category(), call);
}

void CloseDescriptor(int& descriptor) {
  if (descriptor >= 0) close(std::exchange(descriptor, -1));
}

// The given entries win over inherited ones. The name is compared with its "=", so "PATH=/x"
// replaces PATH while "PATHS=1" does not.
std::vector<std::string> EnvironmentWith(std::vector<std::string> entries) {
  for (char** inherited = environ; *inherited != nullptr; ++inherited) {
    const std::string_view entry = *inherited;
    const std::string_view name = entry.substr(0, entry.find('=') + 1);
    if (std::ranges::none_of(entries, [name](const std::string& own) { return own.starts_with(name); })) {
      entries.emplace_back(entry);
    }
  }
  return entries;
}

// The pointers hold only while `texts` is neither changed nor destroyed. The null at the end is
// what exec needs to find the end.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> command, const ProcessOptions& options) {
  // Prepared here, since the child of a threaded program must not allocate.
  std::vector<std::string> environment = EnvironmentWith(options.environment);
  const std::vector<char*> variables = PointersTo(environment);
  const std::vector<char*> arguments = PointersTo(command);

  // The input is a socket, so that writing to a dead child is an error and not a SIGPIPE.
  std::array<int, 2> in{};
  std::array<int, 2> out{};
  Check(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in.data()), "socketpair");
  // Close-on-exec keeps these descriptors out of other children, where a stray copy would hold
  // back the end of input or output. The copies that dup2 makes below lack the flag and survive.
  Check(pipe2(out.data(), O_CLOEXEC), "pipe");

  id = fork();
  Check(id, "fork");
  if (id == 0) {
    // The kernel sends this signal when the thread that forked ends, so that thread must live as
    // long as the child is needed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    if (options.captureErrors) dup2(out[1], STDERR_FILENO);
    execvpe(arguments[0], arguments.data(), variables.data());
    // Reached only if exec failed. Unlike exit, _exit does not flush buffers copied from the
    // parent; Wait then reports 127, as a shell does for a missing command.
    _exit(127);
  }
  close(in[0]);
  // With this end left open here, reading would not see the end of output even after the child's
  // exit.
  close(out[1]);
  input = in[1];
  output = out[0];
}

ChildProcess::~ChildProcess() {
  if (!exitStatus) {
    kill(id, SIGKILL);
    // Reaps the killed child, which would otherwise remain as a zombie.
    waitpid(id, nullptr, 0);
  }
  CloseDescriptor(input);
  CloseDescriptor(output);
}

void ChildProcess::Write(std::string_view text) {
  while (!text.empty()) {
    // Both ends are watched, since a child that is stuck writing its output would not get round to
    // reading its input.
    std::array<pollfd, 2> ends{{{input, POLLOUT, 0}, {output, POLLIN, 0}}};
    if (poll(ends.data(), ends.size(), static_cast<int>(PATIENCE.count())) == 0) {
      throw std::runtime_error("The child process does not read its input");
    }
    if (ends[1].revents != 0) Collect(Now());
    // Output alone may have ended the poll, so sending must not block: EAGAIN leads back to the
    // poll. A partial send is normal; of 100 bytes with 60 taken, 40 remain for the next round.
    const ssize_t written = send(input, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (written < 0 && errno == EAGAIN) continue;
    Check(written, "write to a child process");
    text.remove_prefix(static_cast<size_t>(written));
  }
}

void ChildProcess::CloseInput() { CloseDescriptor(input); }

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  const Deadline deadline = Now() + timeout;
  size_t end = 0;
  // A line already gathered is returned even with a timeout of zero. Running out of time and the
  // end of output both give nullopt, and an unfinished line stays in `unread`.
  while ((end = unread.find('\n')) == std::string::npos) {
    if (!Collect(deadline)) return std::nullopt;
  }
  std::string line = unread.substr(0, end);
  unread.erase(0, end + 1);
  return line;
}

std::string ChildProcess::ReadToEnd(std::chrono::milliseconds timeout) {
  const Deadline deadline = Now() + timeout;
  while (output >= 0) {
    if (Now() > deadline) throw std::runtime_error("The child process did not finish its output: " + unread);
    // The result is ignored, as false may mean either a timeout or the end; the loop tells them
    // apart by `output` and the deadline.
    Collect(deadline);
  }
  return std::exchange(unread, {});
}

void ChildProcess::Signal(int signal) {
  // After the child is reaped, its ID may belong to another process.
  if (!exitStatus) kill(id, signal);
}

void ChildProcess::Kill() {
  Signal(SIGKILL);
  Wait();
}

int ChildProcess::Wait(std::chrono::milliseconds timeout) {
  const Deadline deadline = Now() + timeout;
  while (!exitStatus) {
    int status = 0;
    if (waitpid(id, &status, WNOHANG) == id) {
      // Death by a signal is reported as shells do it: SIGKILL, which is 9, gives 137.
      exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } else if (Now() > deadline) {
      throw std::runtime_error("The child process did not exit");
    } else {
      // Serves as the pause between checks and also drains the pipe, so that a child blocked on
      // its output can go on to exit.
      Collect(Now() + 5ms);
    }
  }
  return *exitStatus;
}

bool ChildProcess::Collect(Deadline deadline) {
  // Without an output there is nothing to wait for, but a short pause keeps `Wait` from spinning.
  const auto left = output < 0 ? 1ms : std::chrono::ceil<std::chrono::milliseconds>(deadline - Now());
  pollfd end{output, POLLIN, 0};
  if (poll(&end, 1, static_cast<int>(std::max(left, 0ms).count())) <= 0) return false;

  std::array<char, 65536> chunk;
  const ssize_t size = read(output, chunk.data(), chunk.size());
  if (size <= 0) {
    CloseDescriptor(output);
    return false;
  }
  unread.append(chunk.data(), static_cast<size_t>(size));
  return true;
}

ProcessResult RunProcess(std::vector<std::string> command, std::string_view input, const ProcessOptions& options) {
  ChildProcess child(std::move(command), options);
  child.Write(input);
  // A child that reads until the end of its input would not finish without this.
  child.CloseInput();
  std::string output = child.ReadToEnd();
  return {child.Wait(), std::move(output)};
}

}  // namespace tilehaven::test
