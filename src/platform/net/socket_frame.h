// The messages of socket.io 2 on Engine.IO 3, for either side of a connection. Only text events in the root namespace
// are understood.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tilehaven::platform {

// The path and query under which a server takes WebSocket connections.
inline constexpr std::string_view SOCKET_IO_TARGET = "/socket.io/?EIO=3&transport=websocket";

struct SocketFrame {
  enum class Kind {
    Open,        // 0{"sid":...}: the server's first message
    Close,       // 1
    Ping,        // 2
    Pong,        // 3
    Connect,     // 40: the server has accepted the client
    Disconnect,  // 41
    Event,       // 42["name","text"]
    Error,       // 44"text": the server refuses the client
    Other,       // Well-formed but of no use here, such as an acknowledgement or another namespace's event.
  };

  static SocketFrame Of(Kind kind, std::string text = {});
  static SocketFrame Open(std::string id, std::chrono::milliseconds pingInterval,
                          std::chrono::milliseconds pingTimeout);
  static SocketFrame Event(std::string name, std::string text);

  // None for a malformed message.
  static std::optional<SocketFrame> Decode(std::string_view message);
  std::string Encode() const;

  bool operator==(const SocketFrame&) const = default;

  Kind kind = Kind::Other;
  std::string name;  // Of an event.
  // The connection id of `Open`, the reason of `Error`, what a ping wants echoed, or an event's first argument (empty
  // when that is not a text).
  std::string text;
  std::chrono::milliseconds pingInterval{0};
  std::chrono::milliseconds pingTimeout{0};
};

}  // namespace tilehaven::platform
