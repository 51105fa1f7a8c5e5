// Writes down what a socket client tells its handlers, one line for each call, on whichever thread they run.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/net/socket_client.h"

namespace tilehaven::test {

class SocketJournal {
 public:
  // Runs inside the handler, before its line can be read. Set it before connecting.
  std::function<void(const std::string& line)> inHandler;

  platform::SocketHandlers Handlers() {
    return {
        .onConnect = [this] { Write("connect"); },
        .onConnectError = [this](const std::string& error) { Write("error: " + error); },
        .onRefused = [this](const platform::SocketRefusal& refusal) { Write("refused: " + refusal.Describe()); },
        .onConnectTimeout = [this](std::chrono::milliseconds) { Write("timeout"); },
        .onDisconnect = [this](const std::string& reason) { Write("disconnect: " + reason); },
        .onReconnectAttempt = [this](int attempt) { Write("attempt " + std::to_string(attempt)); },
        .onReconnect = [this] { Write("reconnect"); },
        .onPing = [this] { Write("ping"); },
        .onPong = [this] { Write("pong"); },
        .onEvent = [this](const std::string& name, const std::string& text) { Write(name + ": " + text); },
    };
  }

  // The lines so far.
  std::deque<std::string> Take() {
    const std::scoped_lock lock(mutex);
    return std::exchange(lines, {});
  }

  // Waits for the next line.
  std::string Next() {
    std::unique_lock lock(mutex);
    if (!written.wait_for(lock, std::chrono::seconds(60), [this] { return !lines.empty(); })) {
      throw std::runtime_error("The socket client has fallen silent");
    }
    std::string line = std::move(lines.front());
    lines.pop_front();
    return line;
  }

  // Skips lines up to one that starts with the text, and returns that.
  std::string SkipTo(std::string_view start) {
    std::string line = Next();
    while (!line.starts_with(start)) line = Next();
    return line;
  }

 private:
  void Write(std::string line) {
    if (inHandler) inHandler(line);
    const std::scoped_lock lock(mutex);
    lines.push_back(std::move(line));
    written.notify_one();
  }

  std::mutex mutex;
  std::condition_variable written;
  std::deque<std::string> lines;
};

}  // namespace tilehaven::test
