// The messages of socket.io for either side of a connection: socket.io 2 on Engine.IO 3, and socket.io 3 and 4 on
// Engine.IO 4. The two differ in who pings, in what a connect to a namespace carries, and in how a refusal is written.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tilehaven::platform {

// The Engine.IO revision of a connection.
enum class SocketProtocol { V3 = 3, V4 = 4 };

// The path and query under which a server takes WebSocket connections; `query` is the address's own, if any.
std::string SocketTarget(SocketProtocol protocol, std::string_view query = {});

// The version that a handshake target asks for, if it names one at all.
std::optional<int> RequestedProtocol(std::string_view target);

// The server's reason in the body of a declined upgrade: Engine.IO's message, or a short text; empty without one.
std::string RefusalReason(std::string_view body);
// Whether that body is Engine.IO's refusal of the transport or the protocol version, rather than of the client.
bool RefusesTheProtocol(std::string_view body);

struct SocketFrame {
  enum class Kind {
    Open,        // 0{"sid":...}: the server's first message
    Close,       // 1
    Ping,        // 2
    Pong,        // 3
    Connect,     // 40: a client asks for a namespace, or the server accepts it
    Disconnect,  // 41
    Event,       // 42["name","text"], or 45 when binary attachments follow
    Ack,         // 43: the answer to an event that carried an id
    Error,       // 44: the server refuses the namespace
    Other,       // Well-formed but of no use here, such as an Engine.IO upgrade.
  };

  static constexpr std::string_view ROOT = "/";

  static SocketFrame Of(Kind kind, std::string text = {});
  // `maxPayload` is written only in Engine.IO 4.
  static SocketFrame Open(std::string id, std::chrono::milliseconds pingInterval, std::chrono::milliseconds pingTimeout,
                          std::size_t maxPayload = 0);
  static SocketFrame Event(std::string name, std::string text);
  // Of a namespace; a socket.io 2 client adds its query, a socket.io 3 server the id it gives.
  static SocketFrame Connect(std::string nsp, std::string query = {}, std::string id = {});
  static SocketFrame Error(std::string nsp, std::string reason);
  static SocketFrame Ack(std::string nsp, uint64_t id);

  // None for a malformed message. An event's arguments other than one text are read only so far as to say so.
  static std::optional<SocketFrame> Decode(std::string_view message);
  // Only a refusal is written differently for each protocol.
  std::string Encode(SocketProtocol protocol = SocketProtocol::V4) const;

  bool operator==(const SocketFrame&) const = default;

  Kind kind = Kind::Other;
  std::string nsp{ROOT};  // Of a socket.io packet.
  std::string name;       // Of an event.
  // The connection id of `Open`, the namespace's own id in a `Connect`, the reason of `Error`, what a ping wants
  // echoed, or an event's argument when `oneText`.
  std::string text;
  std::string query;              // Of a socket.io 2 client's `Connect`.
  bool oneText = true;            // An event carries exactly one argument, a text.
  std::optional<uint64_t> ackId;  // An event that wants an answer, or the answer.
  int attachments = 0;            // Binary messages that follow this one.
  std::chrono::milliseconds pingInterval{0};
  std::chrono::milliseconds pingTimeout{0};
  std::size_t maxPayload = 0;  // The largest message the server takes; 0 when it does not say.
};

}  // namespace tilehaven::platform
