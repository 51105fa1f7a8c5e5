#include "platform/net/net_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>

#include "base/text.h"

namespace tilehaven::platform {
namespace {

constexpr std::uint16_t DefaultPort(bool secure) { return secure ? 443 : 80; }

bool IsHostName(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || Contains("-._", {&c, 1});
  });
}

bool IsIpv6(const std::string& text) {
  in6_addr address{};
  return inet_pton(AF_INET6, text.c_str(), &address) == 1;
}

std::optional<std::uint16_t> ParsePort(std::string_view text) {
  std::uint16_t port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size() || port == 0) return std::nullopt;
  return port;
}

std::optional<NetAddress> Parse(std::string_view text, bool socketSchemes) {
  // A line break would let an address write headers of its own.
  if (std::ranges::any_of(text, [](unsigned char c) { return c < ' '; })) return std::nullopt;

  NetAddress address;
  if (const size_t mark = text.find("://"); mark < text.find_first_of("/?#")) {
    const std::string scheme = ToLower(text.substr(0, mark));
    address.secure = scheme == "https" || (socketSchemes && scheme == "wss");
    if (!address.secure && scheme != "http" && !(socketSchemes && scheme == "ws")) return std::nullopt;
    text.remove_prefix(mark + 3);
  }

  text = text.substr(0, text.find('#'));
  std::string_view authority = text.substr(0, text.find_first_of("/?"));
  const std::string_view target = text.substr(authority.size());
  address.target = (target.starts_with('/') ? "" : "/") + Replace(target, " ", "%20");

  address.port = DefaultPort(address.secure);
  if (const size_t colon = authority.rfind(':'); colon != std::string_view::npos && !authority.ends_with(']')) {
    const auto port = ParsePort(authority.substr(colon + 1));
    if (!port) return std::nullopt;
    address.port = *port;
    authority = authority.substr(0, colon);
  }

  const bool bracketed = authority.starts_with('[') && authority.ends_with(']');
  address.host = bracketed ? authority.substr(1, authority.size() - 2) : authority;
  if (!(bracketed ? IsIpv6(address.host) : IsHostName(address.host))) return std::nullopt;
  return address;
}

}  // namespace

std::optional<NetAddress> NetAddress::ParseHttp(std::string_view text) { return Parse(text, false); }

std::optional<NetAddress> NetAddress::ParseSocket(std::string_view text) { return Parse(text, true); }

std::string NetAddress::Authority() const {
  const std::string name = Contains(host, ":") ? "[" + host + "]" : host;
  return port == DefaultPort(secure) ? name : name + ":" + std::to_string(port);
}

bool IsIpAddress(const std::string& text) {
  // The system's parser would stop at a zero byte.
  if (text.find('\0') != std::string::npos) return false;
  in_addr address{};
  return inet_pton(AF_INET, text.c_str(), &address) == 1 || IsIpv6(text);
}

}  // namespace tilehaven::platform
