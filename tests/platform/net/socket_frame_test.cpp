/*
 * Checks the text form of socket.io frames, and the strings exchanged around the handshake,
 * without opening a connection. Tables pair a message with the frame it stands for. The first test
 * wants decoding and encoding to be exact inverses, the tolerance test only decodes, and the
 * malformed messages must yield no frame at all. Small helpers adjust single fields of frames made
 * by the factories, so that a table row can state a whole frame in one expression.
 */
#include "platform/net/socket_frame.h"

#include <ostream>

namespace tilehaven::platform {

// GoogleTest finds this through the namespace of its argument, so it has to stand beside
// SocketFrame and outside the unnamed namespace. A failed comparison then shows the frame as its
// message instead of as raw bytes.
void PrintTo(const SocketFrame& frame, std::ostream* out) { *out << frame.Encode(); }

namespace {

using namespace std::chrono_literals;
using Kind = SocketFrame::Kind;

// The frame comes and goes by value, so these helpers nest: WithAck(InNamespace(event, "/tables"),
// 12) sets the namespace first and then the id.
SocketFrame WithAck(SocketFrame frame, uint64_t id) {
  frame.ackId = id;
  return frame;
}

// An event of which only the name is kept.
SocketFrame Odd(std::string name, std::string nsp = "/", int attachments = 0) {
  SocketFrame frame = SocketFrame::Event(std::move(name), "");
  // Sets the frame apart from an event with exactly one text argument. Events with no argument,
  // with two, with an object or with an attachment all decode to this form.
  frame.oneText = false;
  frame.nsp = std::move(nsp);
  frame.attachments = attachments;
  return frame;
}

SocketFrame InNamespace(SocketFrame frame, std::string nsp) {
  frame.nsp = std::move(nsp);
  return frame;
}

TEST(SocketFrame, ReadsAndWritesEachKind) {
  // The protocol is used for encoding alone; Decode gets none and has to know both spellings. An
  // error, for instance, is a bare JSON string in V3 and an object with a message in V4.
  const std::tuple<const char*, SocketFrame, SocketProtocol> cases[] = {
      {R"(0{"sid":"a1","upgrades":[],"pingInterval":25000,"pingTimeout":5000})", SocketFrame::Open("a1", 25s, 5s),
       SocketProtocol::V3},
      {R"(0{"sid":"a1","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})",
       SocketFrame::Open("a1", 25s, 20s, 1'000'000), SocketProtocol::V4},
      {"1", SocketFrame::Of(Kind::Close), SocketProtocol::V4},
      {"2probe", SocketFrame::Of(Kind::Ping, "probe"), SocketProtocol::V4},
      {"3", SocketFrame::Of(Kind::Pong), SocketProtocol::V4},
      {"40", SocketFrame::Connect("/"), SocketProtocol::V4},
      {R"(40{"sid":"b2"})", SocketFrame::Connect("/", "", "b2"), SocketProtocol::V4},
      {R"(40/tables,{"sid":"b2"})", SocketFrame::Connect("/tables", "", "b2"), SocketProtocol::V4},
      {"40/tables?token=a%20b,", SocketFrame::Connect("/tables", "token=a%20b"), SocketProtocol::V3},
      {"41", SocketFrame::Of(Kind::Disconnect), SocketProtocol::V4},
      {"41/tables,", InNamespace(SocketFrame::Of(Kind::Disconnect), "/tables"), SocketProtocol::V4},
      {R"(42["say","\"麻将\"\\\u000a"])", SocketFrame::Event("say", "\"麻将\"\\\n"), SocketProtocol::V4},
      {R"(42["\u001fsay","\\a plain run, then escapes\u0001\"\"x\u001f"])",
       SocketFrame::Event("\x1fsay", "\\a plain run, then escapes\x01\"\"x\x1f"), SocketProtocol::V4},
      // Plain runs longer than a word, with characters above 0x7F and escapes at every place within a word.
      {R"(42["say","eJzLyAQAATsA0g==\"麻将麻将麻将\u0009eight by\\tes then\"12345678\u001f"])",
       SocketFrame::Event("say", "eJzLyAQAATsA0g==\"麻将麻将麻将\teight by\\tes then\"12345678\x1f"),
       SocketProtocol::V4},
      {R"(42/tables,12["say","x"])", WithAck(InNamespace(SocketFrame::Event("say", "x"), "/tables"), 12),
       SocketProtocol::V4},
      {"43/tables,12[]", SocketFrame::Ack("/tables", 12), SocketProtocol::V4},
      {R"(44"Full")", SocketFrame::Error("/", "Full"), SocketProtocol::V3},
      {R"(44/nope,{"message":"Invalid namespace"})", SocketFrame::Error("/nope", "Invalid namespace"),
       SocketProtocol::V4},
  };
  for (const auto& [message, frame, protocol] : cases) {
    EXPECT_EQ(SocketFrame::Decode(message), frame) << message;
    EXPECT_EQ(frame.Encode(protocol), message);
  }
}

// Plain runs are found sixteen and eight bytes at a time: an escape at every place of such a run is written as it is
// written alone, and longer characters stand as they are.
TEST(SocketFrame, EscapesAtEveryPlaceOfAPlainRun) {
  // 46 characters: two runs of sixteen, one of eight and a rest of six, so the moving escape meets
  // each width of the search and the tail.
  const std::string ascii = "eJzLyAQAATsA0g+/0123456789abcdefghijklmnopqrst";
  const std::string plain = ascii + "麻将";
  // Control characters from both ends of their range, the two printable characters that JSON has
  // to escape, and a three-byte character that must pass unchanged.
  const std::pair<std::string, std::string> specials[] = {
      {"\x01", "\\u0001"}, {"\x1F", "\\u001f"}, {"\"", "\\\""}, {"\\", "\\\\"}, {"\xE5\xB0\x86", "\xE5\xB0\x86"},
  };
  // The last place, 46, lies between the ASCII part and the first long character. Going further
  // would cut that character in two and make the text invalid UTF-8.
  for (size_t place = 0; place <= ascii.size(); ++place) {
    for (const auto& [special, written] : specials) {
      const std::string text = plain.substr(0, place) + special + plain.substr(place);
      const SocketFrame frame = SocketFrame::Event("say", text);
      // The raw string ends with the quote that opens the text, and the last piece closes it. With
      // a quote at place 2 the message starts 42["say","eJ\"zL.
      const std::string message = R"(42["say",")" + plain.substr(0, place) + written + plain.substr(place) + "\"]";
      EXPECT_EQ(frame.Encode(SocketProtocol::V4), message) << place << ' ' << written;
      EXPECT_EQ(SocketFrame::Decode(message), frame) << message;
    }
  }
}

TEST(SocketFrame, ToleratesWhatItDoesNotWrite) {
  // The digits after the type are read in turn: 4217 is an event with ack id 17, and 451-/tables,
  // is a binary event with one attachment in /tables. An attachment makes an event odd even if it
  // has a single text. An interval beyond a day is cut to 24 hours, and a negative maxPayload
  // counts as none given.
  const std::pair<const char*, SocketFrame> cases[] = {
      {R"(4217["say","\ud83c\udc04",2])", WithAck(Odd("say"), 17)},
      {R"(42["say","\ud83c\udc04"])", SocketFrame::Event("say", "🀄")},
      {R"(42["say"])", Odd("say")},
      {R"(42["say",{"a":1}])", Odd("say")},
      {R"(451-/tables,["say",{"_placeholder":true,"num":0}])", Odd("say", "/tables", 1)},
      {R"(451-["say","x"])", Odd("say", "/", 1)},
      {R"(42["say","x","y"])", Odd("say")},
      {R"(42["say","\"eJzLyAQAATsA0g==\"\\\/\\\"\\"])", SocketFrame::Event("say", R"("eJzLyAQAATsA0g=="\/\"\)")},
      {R"(42["","x"])", SocketFrame::Event("", "x")},
      {R"(42[""])", Odd("")},
      {"431[1,2]", SocketFrame::Ack("/", 1)},
      {"462-/tables,3[]", SocketFrame::Ack("/tables", 3)},
      {R"(40{"token":"abc"})", SocketFrame::Connect("/")},
      {"41/chat", InNamespace(SocketFrame::Of(Kind::Disconnect), "/chat")},
      {R"(44/x,{"message":"服务器已满","data":{"retry":false}})", SocketFrame::Error("/x", "服务器已满")},
      {"44", SocketFrame::Error("/", "")},
      {R"(0{"sid":"a","pingInterval":9223372036854775807,"pingTimeout":1,"maxPayload":-5})",
       SocketFrame::Open("a", 24h, 1ms)},
      {"5", SocketFrame::Of(Kind::Other)},
  };
  // Encoding is left out because it would not give these spellings back: a disconnect from /chat,
  // for one, is written with a comma at the end.
  for (const auto& [message, frame] : cases) EXPECT_EQ(SocketFrame::Decode(message), frame) << message;
}

TEST(SocketFrame, RefusesWhatIsMalformed) {
  // Twenty nines do not fit into a 64-bit ack id, 99 attachments are more than the decoder takes,
  // and \xff is not UTF-8. An open message needs a session id and both times, and its ping
  // interval must not be zero.
  for (const char* message :
       {"", "x", "4", "49", "42", "42[]", "42[1]", "42{}", R"(42["a","b")", "42[\"\xff\"]", "43[]", "45[\"a\"]",
        "4599-[\"a\"]", "42/x,99999999999999999999[\"a\"]", "0", "0[]", R"(0{"sid":"a"})",
        R"(0{"sid":"","pingInterval":1,"pingTimeout":1})", R"(0{"sid":"a","pingInterval":0,"pingTimeout":1})"}) {
    EXPECT_FALSE(SocketFrame::Decode(message)) << message;
  }
  // A parser that went one call deeper for each bracket, without a limit, would run out of stack
  // here.
  EXPECT_FALSE(SocketFrame::Decode("42" + std::string(100'000, '[')));
  // These begin like the common event of a name and one text, but their quotes do not pair up. In
  // "\"] the backslash takes the closing quote away; in "\\""] the backslash is itself escaped, so
  // the text ends early and a quote is left over.
  for (const char* plainLooking :
       {R"(42["])", R"(42["a""b"])", R"(42["a",1"])", R"(42["a","\"])", R"(42["a","\\""])", R"(42["a","x"y"])"}) {
    EXPECT_FALSE(SocketFrame::Decode(plainLooking)) << plainLooking;
  }
}

TEST(SocketFrame, TargetsAndRefusalsOfTheHandshake) {
  EXPECT_EQ(SocketTarget(SocketProtocol::V4), "/socket.io/?EIO=4&transport=websocket");
  EXPECT_EQ(SocketTarget(SocketProtocol::V3, "token=abc"), "/socket.io/?EIO=3&transport=websocket&token=abc");

  // Three outcomes are kept apart: the number as it was sent, even one like 5 that has no
  // SocketProtocol here; -1 for a version that is present but no number; and nothing where the
  // target names none.
  const std::pair<const char*, std::optional<int>> versions[] = {
      {"/socket.io/?EIO=4&transport=websocket", 4},
      {"/socket.io/?transport=websocket&EIO=3", 3},
      {"/socket.io/?EIO=5", 5},
      {"/socket.io/?EIO=x", -1},
      {"/socket.io/?EIO=", -1},
      {"/socket.io/?transport=websocket", std::nullopt},
      {"/socket.io/", std::nullopt},
  };
  for (const auto& [target, version] : versions) EXPECT_EQ(RequestedProtocol(target), version) << target;

  // A reason is taken from the message of a JSON body or from short plain text, trimmed. HTML,
  // JSON without a message and a text of 300 characters give no reason, so none of them ends up in
  // a report.
  const std::pair<std::string, const char*> bodies[] = {
      {R"({"code":5,"message":"Unsupported protocol version"})", "Unsupported protocol version"},
      {"  Unsupported protocol version\r\n", "Unsupported protocol version"},
      {"<html><body>Forbidden</body></html>", ""},
      {R"({"code":5})", ""},
      {std::string(300, 'x'), ""},
      {"", ""},
  };
  for (const auto& [body, reason] : bodies) EXPECT_EQ(RefusalReason(body), reason) << body;

  // Codes 0 and 5 speak of the protocol, code 4 does not. A body without a code is judged by its
  // words.
  const std::pair<const char*, bool> protocols[] = {
      {R"({"code":5,"message":"Unsupported protocol version"})", true},
      {R"({"code":0,"message":"Transport unknown"})", true},
      {"Unsupported protocol version\r\n", true},
      {R"({"code":4,"message":"Forbidden"})", false},
      {"Forbidden", false},
      {"", false},
  };
  for (const auto& [body, protocol] : protocols) EXPECT_EQ(RefusesTheProtocol(body), protocol) << body;
}

}  // namespace
}  // namespace tilehaven::platform
