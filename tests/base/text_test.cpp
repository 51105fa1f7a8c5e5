#include "base/text.h"

#include <gmock/gmock.h>

namespace tilehaven {
namespace {

using testing::ElementsAre;

TEST(Text, NumbersAreReadStrictly) {
  EXPECT_EQ(ParseInt(" +42\t"), 42);
  EXPECT_EQ(ParseInt("-2147483648"), INT32_MIN);
  EXPECT_EQ(ParseInt64("2147483648"), 2147483648);
  for (const char* text : {"", " ", "+", "+-1", "- 1", "1 2", "1.0", "1,000", "0x10", "12a", "2147483648"}) {
    EXPECT_FALSE(ParseInt(text)) << text;
  }
  EXPECT_EQ(ParseDouble(" -1.5e2 "), -150);
  EXPECT_EQ(ParseFloat("+.25"), 0.25f);
  for (const char* text : {".", "1,5", "1e", "nan", "-inf", "1e39"}) EXPECT_FALSE(ParseFloat(text)) << text;
  EXPECT_EQ(ParseBool(" False "), false);
  EXPECT_EQ(ParseBool("1"), std::nullopt);
}

TEST(Text, Utf8RoundTripsAndIsMeasuredInUtf16Units) {
  const std::string text = "aé麻🀄\uFFFD";
  EXPECT_EQ(DecodeUtf8(text), U"aé麻🀄\uFFFD");
  EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
  EXPECT_TRUE(IsValidUtf8(text));
  EXPECT_EQ(Utf16Length(text), 6u);
  EXPECT_EQ(Utf16Prefix(text, 4), "aé麻");
  EXPECT_EQ(Utf16Prefix(text, 5), "aé麻🀄");
}

TEST(Text, InvalidUtf8ReadsAsReplacementCharacters) {
  // A stray follower, a cut sequence, an overlong one, a surrogate, and a value past the last character.
  for (const std::string text : {"\x80", "\xE9\xBA", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    EXPECT_FALSE(IsValidUtf8(text));
    EXPECT_EQ(DecodeUtf8(text + "a"), std::u32string(text.size(), REPLACEMENT_CHARACTER) + U"a");
  }
}

TEST(Text, TrimsSplitsAndReplaces) {
  EXPECT_EQ(Trim("\u3000 麻 将\u00A0\r\n"), "麻 将");
  // Its last byte is that of the no-break space.
  EXPECT_EQ(Trim("à"), "à");
  // Blanks are whole characters: a stray or cut byte is none, and a cut sequence does not swallow the one after it.
  const std::pair<std::string, std::string> trims[] = {
      {"\u2000a\u200A \t", "a"}, {"1 \xA0", "1 \xA0"},          {"a\xC2", "a\xC2"},       {"\xE2\xC2\xA0", "\xE2"},
      {"\xC2\xA0\xC2 ", "\xC2"}, {" \xE3\x80\x80\x85", "\x85"}, {"\xE1\x9A\x80\r\n", ""},
  };
  for (const auto& [text, trimmed] : trims) EXPECT_EQ(Trim(text), trimmed) << text;
  EXPECT_THAT(Split(",a,,b,", ','), ElementsAre("", "a", "", "b", ""));
  EXPECT_THAT(Split("", ','), ElementsAre(""));
  EXPECT_THAT(Split("a::::b", "::", EmptyPieces::Drop), ElementsAre("a", "b"));
  EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(Replace("abc", "", "x"), "abc");
  EXPECT_EQ(ToUpper("guest é"), "GUEST é");
  EXPECT_TRUE(ContainsIgnoreCase("Daily_LEADERBOARD", "leaderBoard"));
  EXPECT_FALSE(EqualsIgnoreCase("ab", "ABC"));
}

TEST(Text, PercentEncoding) {
  EXPECT_EQ(PercentEncode("a b+&=/麻-._~9"), "a%20b%2B%26%3D%2F%E9%BA%BB-._~9");
  EXPECT_EQ(PercentDecode("a+%e9%BA%BB%zz%-1%4"), "a+麻%zz%-1%4");
  EXPECT_EQ(PercentDecode("%41"), "A");
}

}  // namespace
}  // namespace tilehaven
