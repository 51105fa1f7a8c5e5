// Reads a server address. Both network clients go through it, so they agree on what is malformed and what is secure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tilehaven::platform {

// The largest HTTP body or socket message that is accepted from a server.
inline constexpr std::size_t MAX_MESSAGE_BYTES = std::size_t{64} << 20;

// The error text of a request or connection whose address cannot be read.
inline constexpr const char* MALFORMED_ADDRESS = "Malformed address";

struct NetAddress {
  bool secure = false;
  std::string host;  // An IPv6 address is held without its brackets.
  std::uint16_t port = 80;
  std::string target = "/";  // Path and query.

  // "[scheme://]host[:port][/path][?query]" with the scheme http or https; without a scheme the address is plain.
  // None for anything else.
  static std::optional<NetAddress> ParseHttp(std::string_view text);
  // The same, and also the schemes ws and wss.
  static std::optional<NetAddress> ParseSocket(std::string_view text);

  // Host and port as a Host header gives them: without the port when it is the scheme's own.
  std::string Authority() const;

  bool operator==(const NetAddress&) const = default;
};

// Whether the text is an IPv4 or IPv6 address and nothing else.
bool IsIpAddress(const std::string& text);

}  // namespace tilehaven::platform
