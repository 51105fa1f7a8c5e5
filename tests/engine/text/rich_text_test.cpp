/*
 * Checks which tags the parser takes, how they style the characters they enclose, and that
 * anything else stays visible as plain text, with a base size of 40 throughout.
 */
#include "engine/text/rich_text.h"

#include <gmock/gmock.h>

#include "base/text.h"

namespace tilehaven::engine {
namespace {

std::string Shown(std::string_view text) {
  std::string shown;
  for (const StyledCharacter& character : ParseRichText(text, 40)) AppendUtf8(shown, character.code);
  return shown;
}

TEST(RichText, TagsNestAndEndAtTheirClosingTag) {
  // The first closing tag ends blue and brings back the half transparent red for d, while bold
  // lasts until its own end. The surplus closing tag is swallowed, so five characters remain.
  const auto letters = ParseRichText("a<color=#FF000080>b<COLOR=\"blue\"><b>c</color>d</b></color></color>e", 40);
  ASSERT_EQ(letters.size(), 5u);
  EXPECT_EQ(letters[0].color, std::nullopt);
  EXPECT_EQ(letters[1].color, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(letters[2].color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(letters[3].color, letters[1].color);
  EXPECT_TRUE(letters[3].bold);
  EXPECT_EQ(letters[4].color, std::nullopt);
  EXPECT_FALSE(letters[4].bold);
}

TEST(RichText, LengthsTakeEveryUnitAndAreBounded) {
  // A plain 20 is divided by the base of 40, and +10 gives 50 / 40. Extreme values are held
  // between 0.1 and 8.
  const std::pair<const char*, float> cases[] = {{"<size=150%>x", 1.5f}, {"<size=2em>x", 2},  {"<size=20>x", 0.5f},
                                                 {"<size=+10>x", 1.25f}, {"<size=1e30>x", 8}, {"<size=-999>x", 0.1f}};
  for (const auto& [text, scale] : cases) EXPECT_FLOAT_EQ(ParseRichText(text, 40).at(0).scale, scale) << text;
}

TEST(RichText, WhatIsNoTagShowsAsItIs) {
  for (const char* text : {"1 < 2 > 0", "<", "<>", "</>", "<color=#12>", "<color=#GGGGGG>", "<color=#FFF", "<size=big>",
                           "<size>", "<size=nan>", "<b=1>", "<unknown>"}) {
    EXPECT_EQ(Shown(text), text);
  }
  // The first bracket opens no tag and is shown, br becomes a line break, and the invalid byte
  // becomes the replacement character.
  EXPECT_EQ(Shown("<<b>a<br>\xFF"), "<a\n\uFFFD");
  EXPECT_THAT(Shown(EscapeRichText("<b>me")), testing::EndsWith("b>me"));
}

}  // namespace
}  // namespace tilehaven::engine
