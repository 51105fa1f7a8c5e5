// A socket.io connection that heals itself: it pings the server, and after a loss it tries again until it is told to
// stop. Every operation may be called on any thread, also from inside a handler, and so may the destructor.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tilehaven::platform {

// A refusal is final: the client does not try again.
struct SocketRefusal {
  enum class Kind {
    Upgrade,      // The server answered the WebSocket upgrade with an HTTP status that no retry would change.
    Protocol,     // It does not speak socket.io on Engine.IO 3 or 4 as this client does.
    Namespace,    // It refused the namespace, or the connection to it.
    Certificate,  // Its certificate is not one that the client trusts, or not made out to its host.
  };

  // What the log says: the status and the server's reason, or the namespace and the reason.
  std::string Describe() const;

  Kind kind = Kind::Upgrade;
  // "HTTP 400 Bad Request: Unsupported protocol version", the server's reason, or why the certificate is refused.
  std::string detail;
  std::string nsp;  // Of a refused namespace.
};

// Handlers run one at a time on the channel's thread (the I/O thread in the real game), never inside a call and under
// no lock. One that has already begun can outlast `Disconnect` on another thread, so it holds its owner weakly.
// Any of them may be absent; a failure raised in one is logged.
struct SocketHandlers {
  // "connect": after the first connection, and after each `onReconnect`.
  std::function<void()> onConnect;
  // "connect_error" and "connect_timeout": an attempt has failed. A failed first connection is not retried.
  std::function<void(const std::string& error)> onConnectError;
  // In place of "connect_error" when the server has refused the client, which then stops.
  std::function<void(const SocketRefusal& refusal)> onRefused;
  std::function<void(std::chrono::milliseconds timeout)> onConnectTimeout;
  // "disconnect": `SERVER_DISCONNECT`, which is final, or "transport close", "transport error" or "ping timeout".
  std::function<void(const std::string& reason)> onDisconnect;
  // "reconnect_attempt", counted from 1 after each loss. Disconnecting in this handler prevents the attempt.
  std::function<void(int attempt)> onReconnectAttempt;
  std::function<void()> onReconnect;
  std::function<void()> onPing;
  std::function<void()> onPong;
  // In Engine.IO 4, where the server pings and hears the pong: how much later than its announced interval each ping
  // came, which is what tells of a slow link there.
  std::function<void(std::chrono::milliseconds lateness)> onPingLateness;
  // Every named event of the server that carries one text. An event with an id is acknowledged; one with other
  // arguments is logged and dropped.
  std::function<void(const std::string& name, const std::string& text)> onEvent;
};

enum class SocketState { Closed, Opening, Open };

// "CLOSED", "OPENING" or "OPEN"
std::string_view SocketStateName(SocketState state);

class SocketClient {
 public:
  static constexpr std::string_view SERVER_DISCONNECT = "io server disconnect";

  // Takes a channel from the provided `ChannelFactory`, so it is made on the main thread. It does not connect yet.
  // As socket.io clients take an address, its path names the namespace and its query goes with the handshake. It asks
  // for Engine.IO 4 and goes on in 3 when the server answers in 3. A malformed address is reported like any other
  // connect error.
  SocketClient(const std::string& address, std::chrono::milliseconds connectTimeout, SocketHandlers handlers);
  // Disconnects.
  ~SocketClient();
  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;

  // Does nothing while connected, connecting or reconnecting.
  void Connect();
  // Says goodbye and stops reconnecting. No handler is told.
  void Disconnect();

  // False, and nothing is sent, unless the connection is open and the message within the server's limit. Nothing is
  // kept for the next connection either: a request is signed with the connection's id and would be refused there.
  bool Emit(std::string name, std::string text);

  // `Closed` also between two attempts to reconnect.
  SocketState State() const;
  // The Engine.IO id of the open connection, which signs requests, a new one after each reconnect; empty when there
  // is none. A namespace's own id in socket.io 3 and later is another.
  std::string Id() const;

 private:
  class Session;
  std::shared_ptr<Session> session;
};

}  // namespace tilehaven::platform
