/*
 * Checks how labels break, shrink, cut and measure their text, and what finally reaches the
 * screen. Make spawns a label on a black screen, LinesOf turns its layout back into strings, and
 * Count looks for exact colours in a screenshot. Layout checks need no picture; drawing checks
 * render one and examine single rows or pixel counts. Most sizes are chosen so that a Chinese
 * character is as wide as the font size, which makes the expected numbers easy to work out.
 */
#include "engine/text/label.h"

#include "base/text.h"
#include "engine/content/catalog.h"
#include "engine/render/texture.h"
#include "engine/text/font_face.h"
#include "engine/text/label_3d.h"
#include "fixtures/engine/engine_test.h"
#include "sim/driver/screenshot.h"

namespace tilehaven::engine {
namespace {

using testing::Contains;
using testing::ElementsAre;

class LabelTest : public test::EngineTest {
 public:
  // In the middle of a black screen.
  Label& Make(std::string_view text, std::string_view size, std::string_view fields = "") {
    const Handle<SceneObject> screen = Spawn(Format(R"(
      <Object name="Screen"><Canvas/><Image color="black"/>
        <Object name="Text" size="{0}"><Label {1}/></Object>
      </Object>)",
                                                    size, fields));
    Label& label = *screen->FindInChildren<Label>();
    // Set here and not in the markup above, so tags and quotes in the text need no escaping.
    label.SetText(text);
    return label;
  }

  static std::vector<std::string> LinesOf(TextLabel& label) {
    const TextLayout& layout = label.Layout();
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : layout.Lines()) {
      std::string& text = lines.emplace_back();
      // The end is exclusive, so an empty line has begin equal to end and gives an empty string.
      for (size_t i = line.begin; i < line.end; ++i) AppendUtf8(text, layout.Letters()[i].code);
      // The ellipsis is a mark on the line and not one of the letters, so it has to be added by
      // hand.
      if (line.isCut) text += "…";
    }
    return lines;
  }

  static int Count(const Bitmap& picture, Pixel pixel) { return std::ranges::count(picture.Pixels(), pixel); }
};

TEST_F(LabelTest, WrapsAtBlanksAndBetweenChineseCharacters) {
  // Five full characters of 40 fit into 200. In 一二三四五。六 the stop may not begin a line, so 五 moves
  // down with it; an opening bracket may not end a line, so it moves down with its content. A
  // number stays whole, while a word with no break that is too long is split. A blank at a break
  // stays on the upper line.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"three red dragons", {"three red ", "dragons"}},
      {"self-drawing", {"self-", "drawing"}},
      {"a\n\nb", {"a", "", "b"}},
      {"一二三四五六七", {"一二三四五", "六七"}},
      {"一二三四五。六", {"一二三四", "五。六"}},
      {"一二三四（五）", {"一二三四", "（五）"}},
      {"一二三四1,000", {"一二三四", "1,000"}},
      {"WWWWWWW", {"WWWWW", "WW"}},
  };
  Label& label = Make("", "200 400", R"(size="40" fit="Spill")");
  for (const auto& [text, lines] : cases) {
    label.SetText(text);
    EXPECT_EQ(LinesOf(label), lines);
  }
}

TEST_F(LabelTest, ShrinksOnlyAsFarAsItMustAndThenOverflows) {
  Label& label = Make("一二三四五", "200 40", R"(size="40")");
  EXPECT_EQ(label.Layout().FittedSize(), 40);

  label.SetText("一二三四五六七八");
  // 200 divided by 8 characters is 25.
  EXPECT_NEAR(label.Layout().FittedSize(), 25, 0.3);
  EXPECT_FALSE(label.Overflows());

  label.SetText("一二三四五六七八九");
  // Nine characters would need 200 / 9, about 22.2, but shrinking stops at 24, where they take 216
  // and overflow.
  EXPECT_FLOAT_EQ(label.Layout().FittedSize(), 24);
  EXPECT_TRUE(label.Overflows());

  // Nine characters at the full 40 need 360, so a new size of the rectangle alone must bring a new
  // layout.
  label.Area().SetSize({400, 40});
  EXPECT_FALSE(label.Overflows());
}

TEST_F(LabelTest, PrefersShrinkingToSplittingAWordOrSqueezingInASecondLine) {
  EXPECT_THAT(LinesOf(Make("Congratulations", "240 400", R"(size="40")")), ElementsAre("Congratulations"));
  // Six characters need 240 at size 40. They shrink to about 33 on one line instead of wrapping
  // into the 84 high box.
  EXPECT_THAT(LinesOf(Make("一二三四五六", "200 84", R"(size="40")")), ElementsAre("一二三四五六"));
}

TEST_F(LabelTest, EndsInAnEllipsisWhenAsked) {
  // The equal minimum size rules out shrinking, so the text has to be cut: four characters and the
  // ellipsis fill the 200.
  Label& name = Make("一二三四五六七", "200 40", R"(size="40" minSize="40" fit="Ellipsis" wrap="false")");
  EXPECT_THAT(LinesOf(name), ElementsAre("一二三四…"));
  EXPECT_TRUE(name.Overflows());
  // Two lines of 50 fit into 100. The second line has room to spare but still gets the ellipsis,
  // because a line after it was dropped.
  EXPECT_THAT(LinesOf(Make("一\n二\n三", "200 100", R"(size="40" minSize="40" fit="Ellipsis")")),
              ElementsAre("一", "二…"));
}

TEST_F(LabelTest, ItsRectangleCanFollowItsTextWithoutRasterising) {
  const Handle<SceneObject> screen = Spawn(R"(
    <Object name="Screen"><Canvas/>
      <Object name="Text"><Label size="40"/><SizeToContent width="true" height="true" max="200 0"/></Object>
    </Object>)");
  Label& label = *screen->FindInChildren<Label>();
  const std::pair<const char*, Vec2> cases[] = {
      {"一二三", {120, 50}}, {"一二三四五六", {200, 100}}, {"<mspace=0.5em>.  ", {60, 50}}, {"", {0, 0}}};
  for (const auto& [text, size] : cases) {
    label.SetText(text);
    RunFrames();
    EXPECT_EQ(label.Area().Size(), size) << text;
    EXPECT_EQ(label.Layout().FittedSize(), 40) << text;
  }
  // Measuring alone must put no glyph into the atlas, so nothing in this test may draw.
  EXPECT_EQ(Font::Default().Face()->Atlas().PageCount(), 0);
}

TEST_F(LabelTest, BothKindsAreReachedAlikeAndCopyTheirFields) {
  const Handle<SceneObject> object = Spawn(R"(
    <Object name="Sign"><Label3D text="東" size="0.5" align="Right" font="Sans" material="Sans_Title"/></Object>)");
  const Handle<TextLabel> copy = object->Copy()->Get<TextLabel>();
  EXPECT_EQ(copy->Text(), "東");
  EXPECT_EQ(copy->GetFontMaterial()->Name(), "Sans_Title");
  // Right aligned, one character of size 0.5 ends at 0 and so begins at -0.5.
  EXPECT_NEAR(copy->Layout().Lines()[0].origin.x, -0.5, 0.02);
  copy->Owner().DestroyNow();
  EXPECT_FALSE(copy);
}

TEST_F(LabelTest, DrawsChineseWhereItIsAlignedWithTagColourAndOutline) {
  Label& label = Make("<color=#ff0000>口", "800 400", R"(size="200" align="Left" valign="Top")");
  const auto material = MakeShared<FontMaterial>();
  material->outline = 0.05f;
  material->outlineColor = {0, 0, 1, 1};
  label.SetFontMaterial(material);

  // Across the middle of the character, which is a hollow square.
  const Bitmap picture = sim::Screenshot(1920, 1080);
  // The label's top left corner is at 560, 340, so the character covers columns 560 to 760 and row
  // 465 is the middle of its 250 high line. Blended edge pixels get kind 0 and are skipped, and
  // repeats are merged. Both strokes then read as outline, fill, outline, with black around and
  // between them.
  std::string runs;
  for (int x = 560; x < 760; ++x) {
    const Pixel pixel = picture.At(x, 465);
    const char kind = pixel.r > 250 ? 'F' : pixel.b > 250 ? 'o' : pixel.r + pixel.b < 5 ? '.' : 0;
    if (kind && !runs.ends_with(kind)) runs += kind;
  }
  EXPECT_EQ(runs, ".oFo.oFo.");
}

TEST_F(LabelTest, InTheWorldItReadsFromTheFront) {
  Spawn(R"(<Object name="Eye" position="0 0 -100"><Camera/></Object>)");
  // The first character is red and the second green, so mirrored text would swap the colours
  // between the two halves of the row.
  Spawn(R"(<Object name="Sign"><Label3D text="&lt;color=red>口&lt;/color>口" color="#00ff00"/></Object>)");
  const Bitmap picture = sim::Screenshot(640, 360);
  EXPECT_THAT(std::vector(picture.Row(180).begin(), picture.Row(180).begin() + 320), Contains(Pixel{255, 0, 0, 255}));
  EXPECT_THAT(std::vector(picture.Row(180).begin() + 320, picture.Row(180).end()), Contains(Pixel{0, 255, 0, 255}));
}

TEST_F(LabelTest, StaysSharpWhenScaledUp) {
  Make("l", "100 100", R"(size="30")").Owner().SetLocalScale(Vec3(20));
  const Bitmap picture = sim::Screenshot(1920, 1080);
  EXPECT_GT(std::ranges::count(picture.Row(540), 255, &Pixel::r), 30);
  // The stroke has two edges, and about two blended pixels for each are allowed. A small glyph
  // picture stretched 20 times would blur over many more.
  EXPECT_LE(std::ranges::count_if(picture.Row(540), [](Pixel pixel) { return pixel.r > 0 && pixel.r < 255; }), 4);
}

TEST_F(LabelTest, WhatTheFontLacksShowsAsBoxes) {
  constexpr Pixel WHITE{255, 255, 255, 255};
  Label& label = Make("\U0001F004\xFF", "800 400", R"(size="200")");
  EXPECT_GT(Count(sim::Screenshot(640, 360), WHITE), 100);

  // A file that is no font must still give visible boxes, and the error is logged once although
  // two letters need the font.
  catalog.AddFile("fonts/broken.ttf", "no font");
  label.SetFont(catalog.LoadNow<Font>("fonts/broken"));
  label.SetText("ab");
  EXPECT_GT(Count(sim::Screenshot(640, 360), WHITE), 100);
  EXPECT_EQ(test::CountLogged("Cannot use the font fonts/broken.ttf"), 1);
}

TEST(GlyphAtlas, StartsANewPageWhenOneIsFull) {
  GlyphAtlas atlas;
  // The number of values is width times height, here 2 × 4000.
  const GlyphCoverage tall{.width = 2, .height = 4000, .values = std::vector<uint8_t>(8000, 255)};
  const GlyphCoverage wide{.width = 4040, .height = 2, .values = std::vector<uint8_t>(8080, 255)};
  const GlyphPicture first = atlas.Add(tall);
  const GlyphPicture second = atlas.Add(tall);
  EXPECT_EQ(second.page, first.page);
  // The second tall glyph lies beside the first on the same page. The wide one finds no room next
  // to or below the two columns, so it opens another page.
  EXPECT_GE(second.uv.x, first.uv.Max().x);
  EXPECT_NE(atlas.Add(wide).page, first.page);
}

}  // namespace
}  // namespace tilehaven::engine
