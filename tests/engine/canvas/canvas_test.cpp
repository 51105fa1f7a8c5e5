/*
 * Canvases are checked by where their rectangles land on the screen, by what a pointer hits and by
 * the pixels of a screenshot. Screen coordinates start at the bottom left. The first group of
 * tests works in a layout of 1920 by 1080 units, which is scaled to fit the display; the painting
 * tests use a 100 by 100 layout on a display of that size, so that expected pixels can be read
 * straight from the template.
 */
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/input/hit_test.h"
#include "engine/render/pixels.h"
#include "sim/driver/screenshot.h"

namespace tilehaven::engine {
namespace {

using CanvasTest = CanvasFixture;

TEST_F(CanvasTest, AnchorsPlaceARectangle) {
  // Without a pivot of its own a rectangle takes the anchor's: "top-left" at 20 -30 puts the top
  // edge at 1080 - 30 = 1050 and the bottom at 950. A margin reads left, top, right, bottom, so 10
  // 20 30 40 leaves 1920 - 40 by 1080 - 60. Between separate anchors a size is added to the span:
  // 960 - 20 = 940.
  const std::pair<std::string, Rect> cases[] = {
      {R"(size="200 100")", {860, 490, 200, 100}},
      {R"(anchor="top-left" position="20 -30" size="200 100")", {20, 950, 200, 100}},
      {R"(pivot="center" anchor="bottom-right" size="100")", {1870, -50, 100, 100}},
      {R"(anchor="stretch" margin="10 20 30 40")", {10, 40, 1880, 1020}},
      {R"(anchor="stretch-top" size="0 120" margin="100 0")", {100, 960, 1720, 120}},
      {R"(anchor="right" size="100" margin="20")", {1800, 490, 100, 100}},
      {R"(anchor="0.5 0 1 0.5" size="-20")", {970, 10, 940, 520}},
  };
  for (const auto& [attributes, r] : cases) {
    const Handle<SceneObject> root = Show("<Object name=\"A\" " + attributes + "/>");
    EXPECT_THAT(Place("A"), IsRect(r.x, r.y, r.width, r.height)) << attributes;
    // The next case reuses the name "A", so this one has to be gone at once.
    root->DestroyNow();
  }
  for (const char* bad : {"", "middle", "1 2 3"}) EXPECT_THROW(ParseAs<Anchors>(bad), FormatError) << bad;
  EXPECT_THROW(ParseAs<Alignment>("stretch"), FormatError);
}

TEST_F(CanvasTest, TheLayoutFitsWholeOnAnyScreen) {
  Show(R"(<Object name="All" anchor="stretch"><Object name="Corner" anchor="top-right" size="108"/></Object>)");
  // The smaller of the two ratios sets the scale, and the other side gains room. For 960 by 720
  // they are 0.5 and 0.67, so the layout is 720 / 0.5 = 1440 high; for 1680 by 720 the height
  // decides and the width becomes 2520.
  for (const auto& [screen, layout] :
       {std::pair{Vec2(960, 720), Vec2(1920, 1440)}, {Vec2(1680, 720), Vec2(2520, 1080)}}) {
    Display::SetSize(screen.x, screen.y);
    RunFrames();
    const float side = 108 * screen.x / layout.x;
    EXPECT_LT(glm::distance(The<Rectangle>("All")->Size(), layout), 0.01f);
    EXPECT_THAT(Place("Corner"), IsRect(screen.x - side, screen.y - side, side, side));
  }
}

// An overlay keeps its fit between frames; each thing that decides the fit must still bring it back or change it.
TEST_F(CanvasTest, AnOverlayAtRestIsFittedAgainAfterEachChangeThatDecidesItsPose) {
  Display::SetSize(960, 540);
  const Handle<SceneObject> root = Show(R"(<Object name="A" anchor="top-left" size="192 108"/>)");
  const Handle<Canvas> canvas = root->Get<Canvas>();
  const Handle<Rectangle> area = root->Get<Rectangle>();
  // The changes pile up on one root. "A" covers a tenth of the layout each way, so it must cover a
  // tenth of the screen after each of them.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"moved", [&] { root->SetPosition({5, 5, 0}); }},      {"scaled", [&] { root->SetLocalScale(Vec3(3)); }},
      {"turned", [&] { root->SetLocalEuler({0, 0, 30}); }},  {"pivot", [&] { area->SetPivot({0, 0}); }},
      {"pivot back", [&] { area->SetPivot({0.5f, 0.5f}); }}, {"screen", [&] { Display::SetSize(1920, 1080); }},
  };
  for (const auto& [change, make] : changes) {
    make();
    RunFrames();
    EXPECT_THAT(Place("A"), IsRect(0, Display::Height() - Display::Height() / 10.0f, Display::Width() / 10.0f,
                                   Display::Height() / 10.0f))
        << change;
    EXPECT_THAT(Place("Root"), IsRect(0, 0, Display::Width(), Display::Height())) << change;
  }
  // As an animation clip writes it, past the setters.
  const Field& reference = *Canvas::Class().FindField("reference");
  reference.type->Parse("960 540", reference.In(AddressOf(*canvas)));
  RunFrames();
  // Half the reference size on the same screen doubles the scale: 192 by 108 becomes 384 by 216.
  EXPECT_THAT(Place("A"), IsRect(0, 1080 - 216, 384, 216));
}

TEST_F(CanvasTest, SizesAreRightBeforeAnythingWasActive) {
  // Spawned without running a frame, so the size has to be worked out when it is asked for.
  Spawn(R"(<Object name="Root" active="false"><Canvas/><Object name="A" anchor="stretch" margin="10"/></Object>)");
  EXPECT_EQ(The<Rectangle>("A")->Size(), Vec2(1900, 1060));
}

TEST_F(CanvasTest, ARootKeepsFillingTheScreenUnderAPlainObjectAndGivesItsPoseBackUnderACanvas) {
  Display::SetSize(960, 540);
  Show("");
  const Handle<SceneObject> view = Spawn(R"(<Object name="View" position="100 0" size="200"><Canvas/></Object>)");
  view->SetParent(Spawn(R"(<Object name="Stack" position="7 7" scale="3"/>)"), Keep::Local);
  // A plain parent's position and scale must not show in the result. No frame runs in between, so
  // the place is right as soon as the parent changes.
  EXPECT_THAT(Place("View"), IsRect(0, 0, 960, 540));

  view->SetParent(Object("Root"), Keep::Local);
  // Under another canvas the object's own position and size count again. At a scale of 0.5 its
  // centre is 480 + 50 = 530 across and 270 up, and its side is 100.
  EXPECT_THAT(Place("View"), IsRect(480, 220, 100, 100));
}

TEST_F(CanvasTest, HitsFollowOrderMasksAndGroups) {
  // Glow, Flat, Ghost and Deaf each cover the middle but must not be hit, each for a different
  // reason. Ghost also shows that a group's refusal reaches into a nested canvas with an order of
  // its own.
  Show(R"(
    <Object name="Raised" size="100"><Image/><Canvas order="1"/></Object>
    <Object name="Back" size="600"><Image/></Object>
    <Object name="Hole" size="200"><Mask/><Object name="Nested" size="400"><Canvas/><Image/></Object></Object>
    <Object name="Glow" size="600"><Image hit="false"/></Object>
    <Object name="Flat" size="600" scale="0"><Image/></Object>
    <Object name="Ghost" size="600"><CanvasGroup hit="false"/><Object size="600"><Canvas order="9"/><Image/></Object></Object>
    <Object name="Deaf" size="600"><Canvas/><Raycaster enabled="false"/><Image/></Object>)");
  EXPECT_THAT(HitTestAll({960, 540}), testing::ElementsAre(Object("Raised"), Object("Nested"), Object("Back")));
  // Raised ends at 1010 and the mask of Hole at 1060, so 1040 meets Nested. At 1100 Nested is cut
  // off, though its own rectangle reaches 1160, and Back is left.
  EXPECT_EQ(HitTest({1040, 540}), Object("Nested"));
  EXPECT_EQ(HitTest({1100, 540}), Object("Back"));
  EXPECT_FALSE(HitTest({10, 10}));

  Spawn(R"(<Object name="Newer"><Canvas/><Image/></Object>)");
  // Of two root canvases with equal order the later one is on top.
  EXPECT_EQ(HitTest({1040, 540}), Object("Newer"));
  The<Canvas>("Root")->SetSortOrder(5);
  // Nested has no order of its own and takes the root's 5, which now also beats the 1 that Raised
  // keeps.
  EXPECT_EQ(The<Canvas>("Nested")->SortOrder(), 5);
  EXPECT_EQ(HitTest({960, 540}), Object("Nested"));
}

TEST_F(CanvasTest, ACanvasOnACameraFollowsItAndLiesUnderOverlays) {
  Display::SetSize(192, 108);
  const Handle<SceneObject> eye =
      Spawn(R"(<Object name="Eye" position="0 500 -400" rotation="50 0 0"><Camera/></Object>)");
  Show(R"(<Object name="Over" anchor="bottom-left" size="100"><Image color="#0000ff"/></Object>)");
  Spawn(R"(<Object name="Far"><Canvas order="9" mode="Camera"/>
             <Object name="A" anchor="bottom-left" size="400 200"><Image color="#ff0000"/></Object></Object>)");
  // The camera turns after the canvas was made, so the canvas has to follow it to keep its place
  // on the screen.
  eye->SetLocalEuler({40, 30, 0});
  RunFrames();
  EXPECT_THAT(Place("A"), IsRect(0, 0, 40, 20));
  // An overlay wins over a canvas on a camera even when that canvas has order 9.
  EXPECT_EQ(HitTest({5, 5}), Object("Over"));
  EXPECT_EQ(HitTest({38, 18}), Object("A"));
  EXPECT_FALSE(HitTest({42, 18}));

  const Bitmap picture = sim::Screenshot();
  EXPECT_THAT(PixelAt(picture, 5, 5), LooksLike(BLUE));
  EXPECT_THAT(PixelAt(picture, 30, 15), LooksLike(RED));
}

TEST_F(CanvasTest, ACrossFadeLeavesTheColourAlone) {
  Show(R"(<Object name="A"><Image color="#ffffff80"/></Object>)");
  const Handle<Image> image = The<Image>("A");
  image->CrossFadeAlpha(0, 1);
  RunSeconds(0.25);
  EXPECT_NEAR(image->RendererAlpha(), 0.75f, 0.01f);
  // The new fade starts from the 0.75 reached so far: halfway to 1 is 0.875. The image's own alpha
  // of 0x80, about 0.5, stays as it was.
  image->CrossFadeAlpha(1, 0.5f);
  RunSeconds(0.25);
  EXPECT_NEAR(image->RendererAlpha(), 0.875f, 0.01f);
  EXPECT_NEAR(image->Alpha(), 0.5f, 0.01f);
}

// One layout unit is a pixel.
class PaintingTest : public CanvasFixture {
 protected:
  PaintingTest() { Display::SetSize(100, 100); }

  // Runs no frame, so objects can be changed before the first screenshot.
  void Paint(const std::string& children) {
    Spawn(R"(<Object name="Root"><Canvas reference="100 100"/>)" + children + "</Object>");
  }
  // The pixels in the middle of each quarter, in reading order, as the first letters of their colours.
  static std::string Quarters() {
    const Bitmap picture = sim::Screenshot();
    std::string letters;
    for (const auto& [x, y] : {std::pair{20, 80}, {80, 80}, {20, 20}, {80, 20}}) {
      const Pixel pixel = PixelAt(picture, x, y);
      // A blend or any unlisted colour becomes '?', so it cannot pass for one of the expected
      // letters.
      letters += pixel == WHITE ? 'w' : pixel == RED ? 'r' : pixel == GREEN ? 'g' : pixel == BLACK ? '.' : '?';
    }
    return letters;
  }
};

TEST_F(PaintingTest, AFillShowsItsShare) {
  Paint(R"(<Object name="A" anchor="stretch"><Image/></Object>)");
  const Handle<Image> image = The<Image>("A");
  // Turning fills start at the top. Clockwise 0.7 covers 252 degrees: the middles of three
  // quarters, at 45, 135 and 225, are inside and the top left at 315 is not. Too large an amount
  // fills all, and NaN fills nothing.
  for (const auto& [from, amount, expected] : {std::tuple{FillFrom::Left, 0.5f, "w.w."},
                                               {FillFrom::Right, 0.5f, ".w.w"},
                                               {FillFrom::Top, 0.5f, "ww.."},
                                               {FillFrom::Bottom, 0.5f, "..ww"},
                                               {FillFrom::Clockwise, 0.7f, ".www"},
                                               {FillFrom::Anticlockwise, 0.3f, "w..."},
                                               {FillFrom::Left, 7.0f, "wwww"},
                                               {FillFrom::Left, std::nanf(""), "...."}}) {
    image->SetFillFrom(from);
    image->SetFillAmount(amount);
    EXPECT_EQ(Quarters(), expected) << EnumName(from) << ' ' << amount;
  }
}

TEST_F(PaintingTest, FitAndCoverKeepTheAspect) {
  Bitmap wide(160, 40, RED);
  // Green takes columns 56 to 103 of 160. Stretched over the square it spans 35 to 65 percent,
  // between the sampled points. Cover shows only the middle 40 columns, all green. Fit leaves a
  // band 25 pixels high that the points miss.
  for (int y = 0; y < 40; ++y) std::ranges::fill(wide.Row(y).subspan(56, 48), GREEN);
  Paint(R"(<Object name="A" anchor="stretch"><Image/></Object>)");
  The<Image>("A")->SetSprite(MakeShared<Sprite>(wide));
  for (const auto& [mode, expected] :
       {std::pair{ImageMode::Plain, "rrrr"}, {ImageMode::Cover, "gggg"}, {ImageMode::Fit, "...."}}) {
    The<Image>("A")->SetMode(mode);
    EXPECT_EQ(Quarters(), expected) << EnumName(mode);
  }
}

TEST_F(PaintingTest, ANestedCanvasInheritsOrderAndClippingUntilItHasItsOwn) {
  Paint(R"(<Object anchor="0 0 0.5 1"><Mask/><CanvasGroup/>
             <Object name="Nested" size="400"><Canvas/><Image color="#ff0000"/></Object></Object>
           <Object anchor="0 0 1 0.5"><Image color="#00ff00"/></Object>)");
  EXPECT_EQ(Quarters(), "r.gg");
  // Sharing its parent's order, the nested canvas does not break the batch.
  EXPECT_EQ(sim::UseRenderer().DrawCalls(), 1);
  The<Canvas>("Nested")->SetSortOrder(1);
  // With its own order it leaves the mask as well and covers everything.
  EXPECT_EQ(Quarters(), "rrrr");

  Object("Nested")->FindInParents<CanvasGroup>()->SetAlpha(0.5f);
  The<Image>("Nested")->SetRendererAlpha(0.5f);
  // The group's alpha still reaches it and multiplies with the image's: 255 * 0.5 * 0.5 is about
  // 64.
  EXPECT_THAT(PixelAt(sim::Screenshot(), 80, 80), LooksLike(Pixel{64, 0, 0}));
}

TEST_F(PaintingTest, AButtonLooksPressedAndDisabledButABackdropDoesNot) {
  Paint(R"(<Object name="Backdrop" anchor="stretch"><Image color="#00ff00"/><Button/>
             <Object name="Key" size="80 40"><Button/><Object anchor="stretch"><Image/></Object></Object></Object>)");
  person.PressAt({50, 50});
  EXPECT_THAT(PixelAt(sim::Screenshot(), 50, 50), LooksLike(Pixel{209, 209, 209}));
  // Column 10 is the left edge of the key at rest. While pressed the key shrinks, so the backdrop
  // shows there until the release.
  EXPECT_THAT(PixelAt(sim::Screenshot(), 10, 50), LooksLike(GREEN));
  person.ReleaseAt({50, 50});
  EXPECT_THAT(PixelAt(sim::Screenshot(), 10, 50), LooksLike(WHITE));

  person.PressAt({5, 5});
  EXPECT_EQ(Quarters(), "gggg");
  The<Button>("Key")->SetInteractable(false);
  EXPECT_THAT(PixelAt(sim::Screenshot(), 50, 50), LooksLike(Pixel{153, 153, 153}));
}

}  // namespace
}  // namespace tilehaven::engine
