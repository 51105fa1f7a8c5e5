#include "platform/net/socket_frame.h"

#include <simdjson.h>

#include <algorithm>

namespace tilehaven::platform {
namespace {

using Kind = SocketFrame::Kind;

// Longer waits are no use, and would overflow a clock.
constexpr std::chrono::milliseconds LONGEST_WAIT = std::chrono::hours(24);

void AppendQuoted(std::string& json, std::string_view text) {
  constexpr std::string_view HEX = "0123456789abcdef";
  json += '"';
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < ' ') {
      json += {'\\', 'u', '0', '0', HEX[c >> 4], HEX[c & 15]};
      continue;
    }
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  json += '"';
}

// The JSON that follows a message's type digits. After a failure, each lookup in it fails too.
class Payload {
 public:
  explicit Payload(std::string_view json) : root(parser.parse(simdjson::padded_string(json))) {}

  const simdjson::simdjson_result<simdjson::dom::element>& Root() const { return root; }

  std::optional<std::chrono::milliseconds> Wait(std::string_view name) const {
    int64_t value = 0;
    if (root[name].get(value) != simdjson::SUCCESS || value <= 0) return std::nullopt;
    return std::min(std::chrono::milliseconds(value), LONGEST_WAIT);
  }

 private:
  simdjson::dom::parser parser;
  simdjson::simdjson_result<simdjson::dom::element> root;
};

std::optional<std::string> TextOf(const simdjson::simdjson_result<simdjson::dom::element>& value) {
  std::string_view text;
  if (value.get(text) != simdjson::SUCCESS) return std::nullopt;
  return std::string(text);
}

std::optional<SocketFrame> DecodeOpen(std::string_view json) {
  const Payload payload(json);
  auto id = TextOf(payload.Root()["sid"]);
  const auto interval = payload.Wait("pingInterval");
  const auto timeout = payload.Wait("pingTimeout");
  if (!id || id->empty() || !interval || !timeout) return std::nullopt;
  return SocketFrame::Open(std::move(*id), *interval, *timeout);
}

std::optional<SocketFrame> DecodeEvent(std::string_view json) {
  // Digits ask for an acknowledgement, which this client never gives.
  json.remove_prefix(std::min(json.find_first_not_of("0123456789"), json.size()));
  const Payload payload(json);
  auto name = TextOf(payload.Root().at(0));
  if (!name) return std::nullopt;
  return SocketFrame::Event(std::move(*name), TextOf(payload.Root().at(1)).value_or(""));
}

SocketFrame DecodeError(std::string_view json) {
  const Payload payload(json);
  return SocketFrame::Of(Kind::Error, TextOf(payload.Root()).value_or(""));
}

// The socket.io packet inside an Engine.IO message.
std::optional<SocketFrame> DecodePacket(std::string_view packet) {
  if (packet.empty()) return std::nullopt;
  const std::string_view rest = packet.substr(1);
  if (rest.starts_with('/')) return SocketFrame::Of(Kind::Other);
  switch (packet.front()) {
    case '0':
      return SocketFrame::Of(Kind::Connect);
    case '1':
      return SocketFrame::Of(Kind::Disconnect);
    case '2':
      return DecodeEvent(rest);
    case '4':
      return DecodeError(rest);
    case '3':
    case '5':
    case '6':
      return SocketFrame::Of(Kind::Other);
    default:
      return std::nullopt;
  }
}

}  // namespace

SocketFrame SocketFrame::Of(Kind kind, std::string text) {
  SocketFrame frame;
  frame.kind = kind;
  frame.text = std::move(text);
  return frame;
}

SocketFrame SocketFrame::Open(std::string id, std::chrono::milliseconds pingInterval,
                              std::chrono::milliseconds pingTimeout) {
  return {Kind::Open, {}, std::move(id), pingInterval, pingTimeout};
}

SocketFrame SocketFrame::Event(std::string name, std::string text) {
  SocketFrame frame = Of(Kind::Event, std::move(text));
  frame.name = std::move(name);
  return frame;
}

std::optional<SocketFrame> SocketFrame::Decode(std::string_view message) {
  if (message.empty()) return std::nullopt;
  const std::string_view rest = message.substr(1);
  switch (message.front()) {
    case '0':
      return DecodeOpen(rest);
    case '1':
      return Of(Kind::Close);
    case '2':
      return Of(Kind::Ping, std::string(rest));
    case '3':
      return Of(Kind::Pong, std::string(rest));
    case '4':
      return DecodePacket(rest);
    case '5':
    case '6':
      return Of(Kind::Other);
    default:
      return std::nullopt;
  }
}

std::string SocketFrame::Encode() const {
  std::string message;
  switch (kind) {
    case Kind::Open:
      message = R"(0{"sid":)";
      AppendQuoted(message, text);
      return message + R"(,"upgrades":[],"pingInterval":)" + std::to_string(pingInterval.count()) +
             R"(,"pingTimeout":)" + std::to_string(pingTimeout.count()) + "}";
    case Kind::Close:
      return "1";
    case Kind::Ping:
      return "2" + text;
    case Kind::Pong:
      return "3" + text;
    case Kind::Connect:
      return "40";
    case Kind::Disconnect:
      return "41";
    case Kind::Event:
      message = "42[";
      AppendQuoted(message, name);
      message += ',';
      AppendQuoted(message, text);
      message += ']';
      return message;
    case Kind::Error:
      message = "44";
      AppendQuoted(message, text);
      return message;
    case Kind::Other:
      break;
  }
  return "6";
}

}  // namespace tilehaven::platform
