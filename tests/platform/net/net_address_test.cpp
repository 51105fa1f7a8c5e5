/*
 * Checks how address text is split into scheme, host, port and target, and put together again as
 * an authority. ParseHttp and ParseSocket are held to the same results except for the ws and wss
 * schemes.
 */
#include "platform/net/net_address.h"

namespace tilehaven::platform {
namespace {

TEST(NetAddress, ReadsSchemeHostPortAndTarget) {
  // The third case shows most of the rules: the scheme may be in capitals, the port becomes 443, a
  // slash is put before the query and its space turns into %20. A fragment is dropped, and the
  // authority names a port only if it isn't the scheme's default, so https keeps :80.
  const std::tuple<const char*, NetAddress, const char*> cases[] = {
      {"10.0.0.1:3000", {false, "10.0.0.1", 3000, "/"}, "10.0.0.1:3000"},
      {"game.test/list?to=https://x#top", {false, "game.test", 80, "/list?to=https://x"}, "game.test"},
      {"HTTPS://game.test?a=b c", {true, "game.test", 443, "/?a=b%20c"}, "game.test"},
      {"https://game.test:80/", {true, "game.test", 80, "/"}, "game.test:80"},
      {"http://[::1]:65535/a", {false, "::1", 65535, "/a"}, "[::1]:65535"},
      {"[::1]", {false, "::1", 80, "/"}, "[::1]"},
  };
  for (const auto& [text, address, authority] : cases) {
    EXPECT_EQ(NetAddress::ParseHttp(text), address) << text;
    EXPECT_EQ(NetAddress::ParseSocket(text), address) << text;
    EXPECT_EQ(address.Authority(), authority);
  }
}

TEST(NetAddress, OnlySocketsTakeTheWebSocketSchemes) {
  EXPECT_EQ(NetAddress::ParseSocket("ws://h"), (NetAddress{false, "h", 80}));
  EXPECT_EQ(NetAddress::ParseSocket("wss://h"), (NetAddress{true, "h", 443}));
  EXPECT_FALSE(NetAddress::ParseHttp("ws://h"));
  EXPECT_FALSE(NetAddress::ParseHttp("wss://h"));
}

TEST(NetAddress, RefusesWhatIsMalformed) {
  // Ports run from 1 to 65535, so 0 and 65536 both fail.
  for (const char* text : {"", ":-1", ":80", "h:", "h:0", "h:-1", "h:65536", "h:1:2", "h:1x", "/path", "http://", "a b",
                           "user@h", "[h]", "[::1", "file:///etc/passwd", "ftp://h", "h/a\r\nX: y"}) {
    EXPECT_FALSE(NetAddress::ParseHttp(text)) << text;
    EXPECT_FALSE(NetAddress::ParseSocket(text)) << text;
  }
}

}  // namespace
}  // namespace tilehaven::platform
