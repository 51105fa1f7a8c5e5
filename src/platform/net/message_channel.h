// What the socket client stands on: a connection that carries whole messages, and the thread and clock that go with
// it. The real one is a WebSocket on the I/O thread; tests and the in-process server use one on the virtual clock.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/net_address.h"

namespace tilehaven::platform {

// The server's answer to an upgrade that it declined.
struct HttpRefusal {
  int status = 0;
  std::string reason;  // The status line's.
  std::string body;
};

struct ChannelHandlers {
  std::function<void(const std::string& message)> onMessage;
  // The last call for a connection: it could not be made or it has ended. `error` is empty when the peer hung up.
  std::function<void(const std::string& error)> onClosed;
  // The last call in place of `onClosed` when the server has answered the upgrade with a status of its own.
  std::function<void(const HttpRefusal& refusal)> onDeclined;
  // The last call in place of `onClosed` when the server's certificate is not trusted, or not made out to its host.
  std::function<void(const std::string& reason)> onUntrusted;
};

// Every operation may be called on any thread and returns at once. Handlers and scheduled tasks run one at a time on
// the channel's thread, never inside a call.
class MessageChannel {
 public:
  virtual ~MessageChannel() = default;

  // Starts a connection, closing the one before it.
  virtual void Open(const NetAddress& address, ChannelHandlers handlers) = 0;
  // Does nothing without a connection.
  virtual void Send(std::string message) = 0;
  // Hangs up once what was sent has left, as destroying the channel does. A handler may still be on its way.
  virtual void Close() = 0;

  // Runs a task after a delay, with or without a connection. It replaces the task that is still waiting.
  virtual void SetAlarm(std::chrono::milliseconds delay, std::function<void()> task) = 0;
};

// Found as `Use<platform::ChannelFactory>()`.
class ChannelFactory {
 public:
  virtual ~ChannelFactory() = default;

  virtual std::unique_ptr<MessageChannel> CreateChannel() = 0;
};

}  // namespace tilehaven::platform
