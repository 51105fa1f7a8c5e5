#include "platform/net/socket_frame.h"

namespace tilehaven::platform {
namespace {

using namespace std::chrono_literals;
using Kind = SocketFrame::Kind;

TEST(SocketFrame, ReadsAndWritesEachKind) {
  const std::pair<const char*, SocketFrame> cases[] = {
      {R"(0{"sid":"a1","upgrades":[],"pingInterval":25000,"pingTimeout":5000})", SocketFrame::Open("a1", 25s, 5s)},
      {"1", SocketFrame::Of(Kind::Close)},
      {"2probe", SocketFrame::Of(Kind::Ping, "probe")},
      {"3", SocketFrame::Of(Kind::Pong)},
      {"40", SocketFrame::Of(Kind::Connect)},
      {"41", SocketFrame::Of(Kind::Disconnect)},
      {R"(42["say","\"麻将\"\\\u000a"])", SocketFrame::Event("say", "\"麻将\"\\\n")},
      {R"(44"Full")", SocketFrame::Of(Kind::Error, "Full")},
  };
  for (const auto& [message, frame] : cases) {
    EXPECT_EQ(SocketFrame::Decode(message), frame) << message;
    EXPECT_EQ(frame.Encode(), message);
  }
}

TEST(SocketFrame, ToleratesWhatItDoesNotWrite) {
  const std::pair<const char*, SocketFrame> cases[] = {
      {R"(4217["say","\ud83c\udc04",2])", SocketFrame::Event("say", "🀄")},
      {R"(42["say"])", SocketFrame::Event("say", "")},
      {R"(42["say",{"a":1}])", SocketFrame::Event("say", "")},
      {R"(42/chat,["say","x"])", SocketFrame::Of(Kind::Other)},
      {"41/chat,", SocketFrame::Of(Kind::Other)},
      {"431[]", SocketFrame::Of(Kind::Other)},
      {R"(0{"sid":"a","pingInterval":9223372036854775807,"pingTimeout":1})", SocketFrame::Open("a", 24h, 1ms)},
  };
  for (const auto& [message, frame] : cases) EXPECT_EQ(SocketFrame::Decode(message), frame) << message;
}

TEST(SocketFrame, RefusesWhatIsMalformed) {
  for (const char* message : {"", "x", "4", "49", "42", "42[]", "42[1]", "42{}", R"(42["a","b")", "42[\"\xff\"]", "0",
                              "0[]", R"(0{"sid":"a"})", R"(0{"sid":"","pingInterval":1,"pingTimeout":1})",
                              R"(0{"sid":"a","pingInterval":0,"pingTimeout":1})"}) {
    EXPECT_FALSE(SocketFrame::Decode(message)) << message;
  }
  EXPECT_FALSE(SocketFrame::Decode("42" + std::string(100'000, '[')));
}

}  // namespace
}  // namespace tilehaven::platform
