/*
 * Layouts are checked by the places and sizes they give their children, and by when they do it. A
 * change is worked into the layout during the next frame, or at once when a rebuild is asked for.
 * Content sizes pass upwards, from an icon through its row to the column around it, so one change
 * deep inside can resize the outermost object.
 */
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout/line_layout.h"
#include "engine/render/pixels.h"

namespace tilehaven::engine {
namespace {

using LayoutTest = CanvasFixture;

TEST_F(LayoutTest, EachLayoutPlacesItsActiveChildren) {
  // Three children count; the inactive and the ignored one take no room. In the first row Last
  // starts at 5 + 100 + 10 + 100 + 10 = 225. With two grid rows, cells fill downwards, so the
  // third opens a second column. A cell wider than the parent still gets one column.
  const std::pair<std::string, Rect> cases[] = {
      {R"(<RowLayout spacing="10" padding="5"/>)", {225, 125, 60, 50}},
      {R"(<RowLayout align="top-right"/>)", {340, 250, 60, 50}},
      {R"(<RowLayout reverse="true" fill="true" padding="0 20"/>)", {0, 20, 60, 260}},
      {R"(<ColumnLayout spacing="10"/>)", {170, 150, 60, 50}},
      {R"(<GridLayout cell="190 50" spacing="20 10"/>)", {0, 190, 190, 50}},
      {R"(<GridLayout cell="50" columns="3" align="center"/>)", {225, 125, 50, 50}},
      {R"(<GridLayout cell="50" rows="2"/>)", {50, 250, 50, 50}},
      {R"(<GridLayout cell="500 50"/>)", {0, 150, 500, 50}},
  };
  for (const auto& [layout, r] : cases) {
    // Last has an anchor and a margin of its own, which the layout must override.
    const Handle<SceneObject> root = Show(R"(<Object anchor="bottom-left" size="400 300">)" + layout + R"(
      <Object size="100 40"/><Object size="9" active="false"/><Object size="9"><LayoutItem ignore="true"/></Object>
      <Object size="100 40"/><Object name="Last" anchor="right" margin="7" size="60 50"/></Object>)");
    EXPECT_THAT(Place("Last"), IsRect(r.x, r.y, r.width, r.height)) << layout;
    root->DestroyNow();
  }
}

TEST_F(LayoutTest, GrowingChildrenShareTheRoomAsTheScreenChanges) {
  Show(R"(<Object anchor="stretch"><Object anchor="stretch-bottom" size="0 50"><RowLayout fill="true"/>
            <Object size="120"/><Object size="1"><LayoutItem grow="1"/></Object>
            <Object name="Wide" size="1"><LayoutItem grow="2"/></Object></Object></Object>)");
  // Growing children share what the fixed 120 leaves, and their own size of 1 does not count: 1800
  // splits into 600 and 1200.
  EXPECT_THAT(Place("Wide"), IsRect(720, 0, 1200, 50));
  Display::SetSize(2520, 1080);
  RunFrames();
  EXPECT_THAT(Place("Wide"), IsRect(920, 0, 1600, 50));
}

// Row is 5 + 30 + 50 + 5 = 90 wide, more than Foot, and the heights give 40 + 10 + 20 = 70.
constexpr const char* NESTED = R"(
  <Object name="Column" size="0"><ColumnLayout spacing="10"/><SizeToContent width="true" height="true"/>
    <Object name="Row" size="0 40"><RowLayout padding="5"/><SizeToContent width="true"/>
      <Object name="Icon" size="30"><Image/><SizeToContent width="true" min="30" max="200"/></Object>
      <Object name="Box" size="50"/>
    </Object>
    <Object name="Foot" size="20"/>
  </Object>)";

TEST_F(LayoutTest, SizesFollowTheContentThroughEveryKindOfChange) {
  Show(NESTED);
  // Each change builds on the ones before it.
  const auto sizeAfter = [this](auto change) {
    change();
    RunFrames();
    return The<Rectangle>("Column")->Size();
  };
  EXPECT_EQ(sizeAfter([] {}), Vec2(90, 70));
  // The sprite asks for 300 but the limit is 200, so the row is 200 + 50 + 10 = 260 wide.
  EXPECT_EQ(sizeAfter([&] { The<Image>("Icon")->SetSprite(Solid(RED, 300)); }), Vec2(260, 70));
  EXPECT_EQ(sizeAfter([&] { Object("Box")->SetActive(false); }), Vec2(210, 70));
  EXPECT_EQ(sizeAfter([&] { The<Rectangle>("Foot")->SetSize({20, 50}); }), Vec2(210, 100));
  EXPECT_EQ(sizeAfter([&] { Object("Foot")->Copy(Object("Column")); }), Vec2(210, 160));
  EXPECT_EQ(sizeAfter([&] { Object("Row")->Destroy(); }), Vec2(20, 110));
}

TEST_F(LayoutTest, NothingIsLaidOutWithoutAChangeOrWhileTheLayoutIsOff) {
  Show(NESTED);
  const Vec2 home = The<Rectangle>("Foot")->AnchoredPosition();
  // Moving a child by hand is no reason to lay out again, so the position stays.
  The<Rectangle>("Foot")->SetAnchoredPosition({7, 7});
  RunFrames(2);
  EXPECT_EQ(The<Rectangle>("Foot")->AnchoredPosition(), Vec2(7, 7));

  The<ColumnLayout>("Column")->SetEnabled(false);
  The<Rectangle>("Row")->SetSize(VERTICAL, 140);
  RunFrames();
  EXPECT_EQ(The<Rectangle>("Foot")->AnchoredPosition(), Vec2(7, 7));

  The<ColumnLayout>("Column")->SetEnabled(true);
  RunFrames();
  // Switching the layout on catches up with the missed change: Row grew by 100, so Foot lies 100
  // lower.
  EXPECT_EQ(The<Rectangle>("Foot")->AnchoredPosition(), home - Vec2(0, 100));
}

TEST_F(LayoutTest, SizesAreReadyForAFirstRunAndOnRequest) {
  struct Reader final : Component {
    // The first run has to find the finished size, though no frame has run before it.
    void OnFirstRun() override { size = Get<Rectangle>()->Size(); }
    Vec2 size{};
  };
  const Handle<SceneObject> root = Spawn(std::string("<Object><Canvas/>") + NESTED + "</Object>");
  const Handle<Reader> reader = Object("Column")->Add<Reader>();
  RunFrames();
  EXPECT_EQ(reader->size, Vec2(90, 70));

  root->SetActive(false);
  The<Rectangle>("Box")->SetSize({150, 50});
  // Works without a frame and on an inactive tree: 30 + 150 + 10 = 190.
  RebuildLayout(*root);
  EXPECT_EQ(The<Rectangle>("Column")->Size(), Vec2(190, 70));
}

}  // namespace
}  // namespace tilehaven::engine
