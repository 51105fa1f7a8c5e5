// A socket.io connection that heals itself: it pings the server, and after a loss it tries again until it is told to
// stop. Every operation may be called on any thread, also from inside a handler, and so may the destructor.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tilehaven::platform {

// Handlers run one at a time on the channel's thread (the I/O thread in the real game), never inside a call and under
// no lock. One that has already begun can outlast `Disconnect` on another thread, so it holds its owner weakly.
// Any of them may be absent; a failure raised in one is logged.
struct SocketHandlers {
  // "connect": after the first connection, and after each `onReconnect`.
  std::function<void()> onConnect;
  // "connect_error" and "connect_timeout": an attempt has failed. A failed first connection is not retried.
  std::function<void(const std::string& error)> onConnectError;
  std::function<void(std::chrono::milliseconds timeout)> onConnectTimeout;
  // "disconnect": `SERVER_DISCONNECT`, which is final, or "transport close", "transport error" or "ping timeout".
  std::function<void(const std::string& reason)> onDisconnect;
  // "reconnect_attempt", counted from 1 after each loss. Disconnecting in this handler prevents the attempt.
  std::function<void(int attempt)> onReconnectAttempt;
  std::function<void()> onReconnect;
  std::function<void()> onPing;
  std::function<void()> onPong;
  // Every named event of the server, with its first argument.
  std::function<void(const std::string& name, const std::string& text)> onEvent;
};

enum class SocketState { Closed, Opening, Open };

// "CLOSED", "OPENING" or "OPEN"
std::string_view SocketStateName(SocketState state);

class SocketClient {
 public:
  static constexpr std::string_view SERVER_DISCONNECT = "io server disconnect";

  // Takes a channel from the provided `ChannelFactory`, so it is made on the main thread. It does not connect yet.
  // A malformed address is reported like any other connect error.
  SocketClient(const std::string& address, std::chrono::milliseconds connectTimeout, SocketHandlers handlers);
  // Disconnects.
  ~SocketClient();
  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;

  // Does nothing while connected, connecting or reconnecting.
  void Connect();
  // Says goodbye and stops reconnecting. No handler is told.
  void Disconnect();

  // False, and nothing is sent, unless the connection is open. Nothing is kept for the next connection either: a
  // request is signed with the connection's id and would be refused there.
  bool Emit(std::string name, std::string text);

  // `Closed` also between two attempts to reconnect.
  SocketState State() const;
  // The id of the open connection, a new one after each reconnect; empty when there is none.
  std::string Id() const;

 private:
  class Session;
  std::shared_ptr<Session> session;
};

}  // namespace tilehaven::platform
