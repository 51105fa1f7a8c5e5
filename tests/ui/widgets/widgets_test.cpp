/*
 * Exercises interface widgets: a countdown label, a scrolling grid, tap targets with a radius, an
 * element fitted to its parent and a map that grows around its gates. The tests spawn small object
 * trees from markup, let frames or simulated seconds pass so that layout and animation come to
 * rest, and then compare texts, positions or the events collected in heard. Sizes are chosen so
 * that the expected numbers can be worked out by hand from the markup.
 */
#include "engine/render/camera.h"
#include "engine/text/label.h"
#include "fixtures/ui/ui_test.h"
#include "ui/widgets/animated_grid_layout.h"
#include "ui/widgets/clickable_object.h"
#include "ui/widgets/countdown_label.h"
#include "ui/widgets/saga_map.h"

namespace tilehaven::ui {
namespace {

using namespace engine;
using testing::ElementsAre;
using Widgets = test::UiTest;

class Countdown : public test::UiTest {
 public:
  // Must be declared before the two handles below, which are read from it while the fixture is
  // being built.
  Node object = Spawn(R"(<Object name="Timer"><Label/><CountdownLabel/></Object>)");
  Handle<CountdownLabel> countdown = object.Get<CountdownLabel>();
  Handle<Label> label = object.Get<Label>();
};

TEST_F(Countdown, TheFormatChangesAtExactlyAnHourAndADay) {
  // The last case is 2 days (172800), 5 hours (18000) and 429 seconds, which is 7 minutes; from a
  // day upwards the seconds are dropped.
  const std::pair<int, std::string> cases[] = {
      {3599, "59:59"}, {3600, "01:00:00"}, {86399, "23:59:59"}, {86400, "1D 00h:00m"}, {191229, "2D 05h:07m"}};
  for (const auto& [seconds, text] : cases) {
    // The extra half second absorbs the frame that passes before the text is read: 3600.5 less one
    // frame still rounds down to 01:00:00.
    countdown->SetDuration(seconds + 0.5);
    RunFrames();
    EXPECT_EQ(label->Text(), text);
  }
}

TEST_F(Countdown, AGraphStartsACountThatNeverPassesZero) {
  countdown->SetTimerUpdateCallback({object.Get(), [this](const std::string& text) { heard.push_back(text); }});
  const test::TestGraph graph(R"(<State name="Start">
    <SetCountdownLabelDuration duration="9"/><SetCountdownLabelDuration sceneObject="Timer" duration="2.01"/></State>)");
  // Three seconds run well past the end. The first frame takes 2.01 below 2, which reads 00:01,
  // then comes 00:00, and after that the callback stays silent while the label is emptied.
  RunSeconds(3);
  EXPECT_THAT(heard, ElementsAre("00:01", "00:00"));
  EXPECT_EQ(label->Text(), "");
}

// The engine lets a long frame move game time on by a third of a second, but the moment counted to is the server's.
TEST_F(Countdown, ALongFrameTakesItsWholeTimeOffTheCount) {
  countdown->SetDuration(30.5);
  RunFrames();
  // About 5.5 of the 30.5 seconds are left after this frame, hence 00:05; a third of a second
  // would have left 00:30. The length stays at 25, so the next frames pass the end.
  frameSeconds = 25;
  RunFrames();
  EXPECT_EQ(label->Text(), "00:05");
  RunFrames();
  RunFrames();
  EXPECT_EQ(label->Text(), "");
}

TEST_F(Countdown, AWeekCountsAtTheTrueRate) {
  // Near 604800 a float moves in steps of 0.0625, more than the tolerance below, so a count kept
  // in one and lowered frame by frame would drift or stand still.
  countdown->SetDuration(604'800);
  RunSeconds(2);
  EXPECT_NEAR(countdown->Duration(), 604'798, 0.02);
}

TEST_F(Widgets, AGridFollowsItsActiveChildrenAndKeepsItsScrollSensible) {
  const Node view = Spawn(R"(<Object><Canvas/><Object size="300 250"><ScrollView/>
    <Object name="Content"><AnimatedGridLayout Columns="3" DesiredCellHeightOrWidth="100"/>
      <Object size="10"/><Object size="10" active="false"/></Object></Object></Object>)");
  const auto grid = view->FindInChildren<AnimatedGridLayout>();
  RunFrames();
  // Eight children now exist, but the inactive one takes no cell, so child 7 is the seventh shown:
  // third row, first column, at (0, -200). Three rows of 100 in a view of 250 leave 50 to scroll.
  for (int i = 0; i < 6; ++i) grid->LIST_CloneChild(0);
  Settle();
  const Handle<Rectangle> seventh = grid->LIST_GetChild(7)->Get<Rectangle>();
  EXPECT_EQ(seventh->AnchoredPosition(), Vec2(0, -200));
  EXPECT_EQ(seventh->Size(), Vec2(100, 100));
  EXPECT_EQ(grid->Area().Size(), Vec2(300, 300));
  EXPECT_NEAR(grid->Area().AnchoredPosition().y, 50, 0.5);

  // Six shown children need two rows, so the former seventh moves to (200, -100). The content, now
  // 200 high, fits the view, and the scroll must return to 0.
  grid->LIST_Remove(0, true, 0.3f);
  RunSeconds(1.5);
  EXPECT_EQ(seventh->AnchoredPosition(), Vec2(200, -100));
  EXPECT_NEAR(grid->Area().AnchoredPosition().y, 0, 0.5);
  EXPECT_FALSE(grid->LIST_GetChild(7));
  EXPECT_TRUE(test::TakeError("Child ID 7 is out of range"));
}

TEST_F(Widgets, AHorizontalGridFillsColumnsAndScrollsToItsRightEnd) {
  // With VerticalGrow off, Columns counts the cells stacked in one column: 200 / 2 gives a height
  // of 100, and the desired 120 is the width. Two such columns are 240 wide, 90 more than the
  // view, hence the offset of -90.
  const Node view = Spawn(R"(<Object><Canvas/><Object size="150 200"><Object>
    <AnimatedGridLayout VerticalGrow="false" Columns="2" DesiredCellHeightOrWidth="120"/>
    <Object size="10"/><Object size="10"/><Object size="10"/><Object size="10"/></Object></Object></Object>)");
  const auto grid = view->FindInChildren<AnimatedGridLayout>();
  Settle();
  EXPECT_EQ(grid->LIST_GetChild(1)->Get<Rectangle>()->AnchoredPosition(), Vec2(0, -100));
  EXPECT_EQ(grid->LIST_GetChild(2)->Get<Rectangle>()->AnchoredPosition(), Vec2(120, 0));
  EXPECT_EQ(grid->Area().Size(), Vec2(240, 200));
  EXPECT_EQ(grid->Area().AnchoredPosition(), Vec2(-90, 0));
}

TEST_F(Widgets, ATapGoesToTheObjectThatIsNearestForItsRadius) {
  const auto camera = Spawn(R"(<Object position="0 100 0" rotation="90 0 0"><Camera/></Object>)")->Get<Camera>();
  const auto small = Spawn(R"(<Object><ClickableObject/></Object>)")->Get<ClickableObject>();
  const auto large = Spawn(R"(<Object position="5 0 0"><ClickableObject detectRadius="10"/></Object>)");
  small->onClick.Subscribe(Hear("small"));
  small->onSomethingElseClick.Subscribe(Hear("not small"));
  large->Get<ClickableObject>()->onClick.Subscribe(Hear("large"));
  ClickableObjectManager::Instance()->onNothingClick.Subscribe(Hear("nothing"));
  const auto at = [&](float x) { return Vec2(camera->WorldToScreen({x, 0, 0})); };

  // The tap at 1.5 is closer to the small object, yet the large one wins, being 3.5 away with a
  // radius of 10. At -30 both are out of reach, which counts as nothing and not as something else.
  for (const float x : {0.0f, 1.5f, -30.0f}) person.ClickAt(at(x));
  // This drag, the long press and the tap on a covering image must all add nothing to heard.
  person.DragBetween(at(0), at(1));
  person.PressAt(at(0));
  RunSeconds(0.6);
  person.ReleaseAt(at(0));
  Spawn(R"(<Object><Canvas/><Object anchor="stretch"><Image/></Object></Object>)");
  person.ClickAt(at(0));
  EXPECT_THAT(heard, ElementsAre("small", "not small", "large", "nothing"));
}

TEST_F(Widgets, AnElementScalesToItsParentWithItsChildrenInPlace) {
  // The parent is 2 times as wide and 4 times as high as the element; keeping the aspect takes the
  // smaller factor for both axes.
  for (const auto& [keepAspect, scale] : {std::pair(true, Vec3(2, 2, 1)), std::pair(false, Vec3(2, 4, 1))}) {
    const Node parent = Spawn(R"(<Object size="400"><Object name="Element" size="200 100">
      <Object name="Corner" anchor="top-right" size="10"/></Object></Object>)");
    const Node element = parent.FindChild("Element").ScaleFitToParent(keepAspect);
    const Node corner = element.FindChild("Corner");
    // The element stays hidden until it has been fitted, so its unscaled size is not seen.
    EXPECT_FALSE(corner->IsActiveInScene());
    RunFrames(2);
    EXPECT_TRUE(corner->IsActiveInScene());
    EXPECT_EQ(corner->Position(), Vec3(100, 50, 0) * scale);
  }
}

TEST_F(Widgets, ASagaMapsContentGrowsAroundItsGates) {
  const Node root = Spawn(R"(<Object><SagaMap/><Object name="Scroll View" size="200">
    <Object name="Content" pivot="0 0" size="10"><Object name="Map">
      <Object name="Gate" position="500 0" size="100"/></Object></Object></Object></Object>)");
  RunFrames();
  // The content reaches from the view's left edge at -100 to the gate's right edge at 550, which
  // makes 650. The gate is lower than the view, so the height remains 200, and the gate itself
  // must not move.
  EXPECT_EQ(root.FindChild("Content").RectTransform()->Size(), Vec2(650, 200));
  EXPECT_EQ(root.FindChild("Content")->Position(), Vec3(-100, -100, 0));
  EXPECT_EQ(root.FindChild("Gate")->Position(), Vec3(500, 0, 0));
}

}  // namespace
}  // namespace tilehaven::ui
