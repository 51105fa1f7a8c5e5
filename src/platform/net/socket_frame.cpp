/*
 * Translates between the text messages of a socket.io connection and `SocketFrame` values.
 * `Decode` picks the Engine.IO type by the first character and passes a type 4 message to
 * `DecodePacket`, which strips the header from left to right and leaves the JSON to `DecodeEvent`
 * or a `Payload`. `Encode` writes the same layout in the other direction, with `AppendHeader` and
 * `AppendQuoted` for the shared pieces. Malformed input yields an empty optional. The one shared
 * state is a parser per thread, so whatever is read from a payload has to be copied out before the
 * next one is parsed there.
 */
#include "platform/net/socket_frame.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "base/json_text.h"
#include "base/text.h"

namespace tilehaven::platform {
namespace {

using Kind = SocketFrame::Kind;

// Longer waits are no use, and would overflow a clock.
constexpr std::chrono::milliseconds LONGEST_WAIT = std::chrono::hours(24);
// More would let one message swallow all that follow.
constexpr int MOST_ATTACHMENTS = 64;

void AppendQuoted(std::string& json, std::string_view text) {
  constexpr std::string_view HEX = "0123456789abcdef";
  json += '"';
  // Runs of characters that stand as they are go in whole.
  size_t run = 0;
  for (size_t position = JsonPlainUntil(text, 0, false); position < text.size(); ++position) {
    const auto byte = static_cast<unsigned char>(text[position]);
    if (byte >= ' ' && byte != '"' && byte != '\\') continue;
    json.append(text.data() + run, position - run);
    if (byte < ' ') {
      json.append({'\\', 'u', '0', '0', HEX[byte >> 4], HEX[byte & 15]});
    } else {
      json.append({'\\', static_cast<char>(byte)});
    }
    run = position + 1;
    // The loop's own increment follows, so this stops one short of the next byte to look at.
    position = JsonPlainUntil(text, run, false) - 1;
  }
  json.append(text.data() + run, text.size() - run);
  json += '"';
}

// The JSON that follows a packet's header. After a failure, each lookup in it fails too.
class Payload {
 public:
  // simdjson reads past the end of its input, hence the padded copy. The copy may go once parsing
  // is done, because the parsed document holds its own strings; those live in the thread's parser
  // until its next parse.
  explicit Payload(std::string_view json) : root(Parser().parse(simdjson::padded_string(json))) {}

  const simdjson::simdjson_result<simdjson::dom::element>& Root() const { return root; }

  std::optional<int64_t> Number(std::string_view name) const {
    int64_t value = 0;
    // Zero and negative numbers count as absent, and so does a number written with a fraction,
    // which is no int64 to simdjson.
    if (root[name].get(value) != simdjson::SUCCESS || value <= 0) return std::nullopt;
    return value;
  }

  std::optional<std::chrono::milliseconds> Wait(std::string_view name) const {
    const auto value = Number(name);
    if (!value) return std::nullopt;
    return std::min(std::chrono::milliseconds(*value), LONGEST_WAIT);
  }

 private:
  // One a thread, kept: a parser is costly to make, and a payload is read before the next is parsed.
  static simdjson::dom::parser& Parser() {
    thread_local simdjson::dom::parser parser;
    return parser;
  }

  simdjson::simdjson_result<simdjson::dom::element> root;
};

// Copies the text, since the view points into the parser's buffer. A failed parse, a missing key
// and a value of another type all give none.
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
  // Without an id or either of the two waits the message counts as malformed. A missing
  // `maxPayload` is no failure and becomes 0.
  if (!id || id->empty() || !interval || !timeout) return std::nullopt;
  const auto maxPayload = static_cast<size_t>(payload.Number("maxPayload").value_or(0));
  return SocketFrame::Open(std::move(*id), *interval, *timeout, maxPayload);
}

// Takes leading digits off the text; none when there are none or too many.
std::optional<uint64_t> TakeNumber(std::string_view& text) {
  uint64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Covers a number beyond 64 bits as well as no digits; the text is then left as it was. From
  // "12-[" it takes 12 and leaves "-[".
  if (error != std::errc()) return std::nullopt;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return number;
}

// Where the first byte from `position` on lies that a JSON text cannot hold as it stands, or that is not ASCII.
size_t PrintableUntil(std::string_view text, size_t position) {
  position = JsonPlainUntil(text, position, true);
  // Tests the bytes itself, so the result does not depend on `JsonPlainUntil` stopping exactly at
  // such a byte.
  for (; position < text.size(); ++position) {
    const auto byte = static_cast<unsigned char>(text[position]);
    if (byte < ' ' || byte >= 0x80 || byte == '"' || byte == '\\') break;
  }
  return position;
}

// The text of a JSON string's inside that holds printable ASCII and no escapes but \" and \\, as a compressed text in
// its quotes is written; nothing for any other.
std::optional<std::string> UnescapeQuotes(std::string_view inside) {
  std::string text;
  text.reserve(inside.size());
  size_t run = 0;
  for (size_t position = PrintableUntil(inside, 0); position < inside.size();
       position = PrintableUntil(inside, position)) {
    // A bare quote ends up here too: in ["n","a","b"] the inside is a","b, which has to go to the
    // parser as two arguments. A backslash in last place would escape the closing quote, so that
    // is not plain either.
    if (inside[position] != '\\' || position + 1 == inside.size()) return std::nullopt;
    const char escaped = inside[position + 1];
    if (escaped != '"' && escaped != '\\') return std::nullopt;
    text.append(inside.data() + run, position - run);
    text += escaped;
    // Skips both characters of the escape. For a\"b the run "a" and the quote are written, and the
    // next run starts at b.
    run = position += 2;
  }
  text.append(inside.data() + run, inside.size() - run);
  return text;
}

// An event as we and the stand-in write it, ["name","text"] with nothing to check as UTF-8 and no escapes but those of
// quotes and backslashes in the text, is read in place; anything else goes through the parser.
bool DecodePlainEvent(SocketFrame& frame, std::string_view json) {
  // Below four characters the opening and closing pairs could share a quote, as in ["]. The upper
  // bound is the parser's own, so that this shortcut accepts nothing too large for it.
  if (json.size() < 4 || json.size() > simdjson::SIMDJSON_MAXSIZE_BYTES || !json.starts_with("[\"") ||
      !json.ends_with("\"]")) {
    return false;
  }
  const std::string_view inner = json.substr(2, json.size() - 4);
  const size_t nameEnd = PrintableUntil(inner, 0);
  // A name with an escape or a non-ASCII byte ends early and fails here, as does an event without
  // a second argument or with a space after the comma.
  if (inner.substr(nameEnd, 3) != "\",\"") return false;
  const std::string_view inside = inner.substr(nameEnd + 3);
  std::optional<std::string> text;
  if (PrintableUntil(inside, 0) != inside.size()) {
    text = UnescapeQuotes(inside);
    if (!text) return false;
  }
  // The frame is first changed here, after the last check that can fail, so `DecodeEvent` can go
  // on with it untouched after a false.
  frame.name = inner.substr(0, nameEnd);
  frame.oneText = frame.attachments == 0;
  if (frame.oneText) frame.text = text ? std::move(*text) : std::string(inside);
  return true;
}

std::optional<SocketFrame> DecodeEvent(SocketFrame frame, std::string_view json) {
  if (DecodePlainEvent(frame, json)) return frame;
  const Payload payload(json);
  auto name = TextOf(payload.Root().at(0));
  if (!name) return std::nullopt;
  frame.name = std::move(*name);
  auto text = TextOf(payload.Root().at(1));
  // A third argument that can be read means more than one text. The event is still returned with
  // its name, but with `oneText` false and no text, so that the receiver can tell what it dropped.
  frame.oneText = text && frame.attachments == 0 && payload.Root().at(2).error() != simdjson::SUCCESS;
  if (frame.oneText) frame.text = std::move(*text);
  return frame;
}

// The socket.io packet inside an Engine.IO message: type, attachments, namespace, ack id, then the JSON.
std::optional<SocketFrame> DecodePacket(std::string_view packet) {
  // For 2/chat,7["hi","x"] the type is 2, the namespace /chat, the ack id 7, and the rest is the
  // JSON. The order of the steps is the order on the wire, and each one removes what it has read.
  if (packet.empty()) return std::nullopt;
  const char type = packet.front();
  packet.remove_prefix(1);

  SocketFrame frame;
  if (type == '5' || type == '6') {
    const auto count = TakeNumber(packet);
    if (!count || *count > MOST_ATTACHMENTS || !packet.starts_with('-')) return std::nullopt;
    frame.attachments = static_cast<int>(*count);
    packet.remove_prefix(1);
  }
  if (packet.starts_with('/')) {
    const size_t comma = packet.find(',');
    const std::string_view nsp = packet.substr(0, comma);
    // Without a comma the namespace takes up the whole rest, as in 1/chat, and no JSON is left.
    packet = comma == std::string_view::npos ? std::string_view() : packet.substr(comma + 1);
    const size_t mark = nsp.find('?');
    frame.nsp = nsp.substr(0, mark);
    if (mark != std::string_view::npos) frame.query = nsp.substr(mark + 1);
  }
  // The id is optional, so a missing digit is no error. Once there is a digit, `TakeNumber` can
  // fail only by overflow, and the packet is refused.
  if (!packet.empty() && packet.front() >= '0' && packet.front() <= '9') {
    frame.ackId = TakeNumber(packet);
    if (!frame.ackId) return std::nullopt;
  }

  switch (type) {
    case '0': {
      frame.kind = Kind::Connect;
      if (!packet.empty()) frame.text = TextOf(Payload(packet).Root()["sid"]).value_or("");
      // The header is read alike for all types, so digits before the payload would otherwise leave
      // an id on a frame that has no use for one.
      frame.ackId.reset();
      return frame;
    }
    case '1':
      frame.kind = Kind::Disconnect;
      frame.ackId.reset();
      return frame;
    case '2':
    case '5':
      frame.kind = Kind::Event;
      return DecodeEvent(std::move(frame), packet);
    case '3':
    case '6':
      // The id is what ties an answer to its event, so an ack without one is malformed. Its
      // arguments are not read.
      if (!frame.ackId) return std::nullopt;
      frame.kind = Kind::Ack;
      frame.attachments = 0;
      return frame;
    case '4': {
      // Socket.io 2 writes the reason as a text, 3 and later as an object with a message.
      const Payload payload(packet);
      frame.kind = Kind::Error;
      // A refusal whose reason cannot be read is still a refusal, with an empty text.
      frame.text = TextOf(payload.Root()).value_or(TextOf(payload.Root()["message"]).value_or(""));
      frame.ackId.reset();
      return frame;
    }
    default:
      return std::nullopt;
  }
}

void AppendHeader(std::string& message, const SocketFrame& frame) {
  // The root namespace goes unwritten unless a query needs it to stand on: /chat gives "/chat,",
  // and the root with the query a=1 gives "/?a=1,". The ack id comes last, directly before the
  // JSON.
  if (frame.nsp != SocketFrame::ROOT || !frame.query.empty()) {
    message += frame.nsp;
    if (!frame.query.empty()) message += "?" + frame.query;
    message += ',';
  }
  if (frame.ackId) message += std::to_string(*frame.ackId);
}

}  // namespace

std::string RefusalReason(std::string_view body) {
  constexpr size_t LONGEST = 200;
  // A JSON message that is too long gives an empty reason and does not fall back to the raw body.
  if (const auto message = TextOf(Payload(body).Root()["message"])) return message->size() > LONGEST ? "" : *message;
  const std::string_view trimmed = Trim(body);
  // A body starting with '<' is taken for markup and one with '{' for JSON without a usable
  // message; neither is fit to show as a reason.
  if (trimmed.size() > LONGEST || !IsValidUtf8(trimmed) || trimmed.starts_with('<') || trimmed.starts_with('{')) {
    return {};
  }
  return std::string(trimmed);
}

bool RefusesTheProtocol(std::string_view body) {
  constexpr int64_t UNKNOWN_TRANSPORT = 0;
  constexpr int64_t UNSUPPORTED_VERSION = 5;
  int64_t code = -1;
  // An integer code decides alone, whatever the message says. The texts below count only for a
  // body without one, and must match exactly apart from the space around them.
  if (Payload(body).Root()["code"].get(code) == simdjson::SUCCESS) {
    return code == UNKNOWN_TRANSPORT || code == UNSUPPORTED_VERSION;
  }
  const std::string_view text = Trim(body);
  return text == "Transport unknown" || text == "Unsupported protocol version";
}

std::string SocketTarget(SocketProtocol protocol, std::string_view query) {
  // The enum's values are the numbers sent, so they must stay 3 and 4. The query is added as it
  // stands and has to come encoded and without its '?'.
  std::string target = "/socket.io/?EIO=" + std::to_string(static_cast<int>(protocol)) + "&transport=websocket";
  if (!query.empty()) target += "&" + std::string(query);
  return target;
}

std::optional<int> RequestedProtocol(std::string_view target) {
  const size_t mark = target.find('?');
  if (mark == std::string_view::npos) return std::nullopt;
  for (const std::string& pair : Split(target.substr(mark + 1), '&')) {
    if (!pair.starts_with("EIO=")) continue;
    std::string_view digits = std::string_view(pair).substr(4);
    const auto version = TakeNumber(digits);
    // -1 means that a version was named but is unusable, as in EIO=4x or EIO=100, which differs
    // from none being named. The first EIO pair decides.
    return version && digits.empty() && *version < 100 ? std::optional<int>(static_cast<int>(*version)) : -1;
  }
  return std::nullopt;
}

SocketFrame SocketFrame::Of(Kind kind, std::string text) {
  SocketFrame frame;
  frame.kind = kind;
  frame.text = std::move(text);
  return frame;
}

SocketFrame SocketFrame::Open(std::string id, std::chrono::milliseconds pingInterval,
                              std::chrono::milliseconds pingTimeout, std::size_t maxPayload) {
  SocketFrame frame = Of(Kind::Open, std::move(id));
  frame.pingInterval = pingInterval;
  frame.pingTimeout = pingTimeout;
  frame.maxPayload = maxPayload;
  return frame;
}

// Relies on the defaults of `oneText` and `attachments`, with which `Encode` writes a name and one
// text.
SocketFrame SocketFrame::Event(std::string name, std::string text) {
  SocketFrame frame = Of(Kind::Event, std::move(text));
  frame.name = std::move(name);
  return frame;
}

SocketFrame SocketFrame::Connect(std::string nsp, std::string query, std::string id) {
  SocketFrame frame = Of(Kind::Connect, std::move(id));
  frame.nsp = std::move(nsp);
  frame.query = std::move(query);
  return frame;
}

SocketFrame SocketFrame::Error(std::string nsp, std::string reason) {
  SocketFrame frame = Of(Kind::Error, std::move(reason));
  frame.nsp = std::move(nsp);
  return frame;
}

SocketFrame SocketFrame::Ack(std::string nsp, uint64_t id) {
  SocketFrame frame = Of(Kind::Ack);
  frame.nsp = std::move(nsp);
  frame.ackId = id;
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
      // Keeps what follows the type, as in 2probe, because the pong has to repeat it.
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

std::string SocketFrame::Encode(SocketProtocol protocol) const {
  std::string message;
  switch (kind) {
    case Kind::Open:
      message = R"(0{"sid":)";
      AppendQuoted(message, text);
      message += R"(,"upgrades":[],"pingInterval":)" + std::to_string(pingInterval.count()) + R"(,"pingTimeout":)" +
                 std::to_string(pingTimeout.count());
      // Left out when 0, which `DecodeOpen` reads back as 0.
      if (maxPayload > 0) message += R"(,"maxPayload":)" + std::to_string(maxPayload);
      return message + "}";
    case Kind::Close:
      return "1";
    case Kind::Ping:
      return "2" + text;
    case Kind::Pong:
      return "3" + text;
    case Kind::Connect:
      message = "40";
      // A fresh frame carries no ack id, so none can slip into the header even if this one has it.
      // Disconnect and Error do the same and drop the query as well.
      AppendHeader(message, Connect(nsp, query));
      if (!text.empty()) {
        message += R"({"sid":)";
        AppendQuoted(message, text);
        message += '}';
      }
      return message;
    case Kind::Disconnect:
      message = "41";
      AppendHeader(message, Connect(nsp));
      return message;
    case Kind::Event:
      // Room for the frame as its text mostly needs it, with few escapes, so that it is made once and not copied.
      message.reserve(name.size() + text.size() + 32);
      message += attachments > 0 ? "45" + std::to_string(attachments) + "-" : "42";
      AppendHeader(message, *this);
      message += '[';
      AppendQuoted(message, name);
      // Other arguments were not kept when decoding, so the name then stands alone, as in
      // 42["name"].
      if (oneText) {
        message += ',';
        AppendQuoted(message, text);
      }
      message += ']';
      return message;
    case Kind::Ack:
      message = "43";
      AppendHeader(message, *this);
      return message + "[]";
    case Kind::Error:
      message = "44";
      AppendHeader(message, Connect(nsp));
      // For the reason "no", Engine.IO 4 gets 44{"message":"no"} and 3 gets 44"no". `DecodePacket`
      // reads both.
      if (protocol == SocketProtocol::V4) message += R"({"message":)";
      AppendQuoted(message, text);
      if (protocol == SocketProtocol::V4) message += '}';
      return message;
    case Kind::Other:
      break;
  }
  // Engine.IO's no-op, which `Decode` turns back into `Other`.
  return "6";
}

}  // namespace tilehaven::platform
