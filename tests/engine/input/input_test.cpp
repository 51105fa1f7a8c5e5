/*
 * Checks what the input state reports after posted events, which objects a simulated person can
 * find and click, and which object lies under a point. Each scene is markup shown below an object
 * named Root, and positions count from the middle of the screen at (960, 540). Posted events take
 * effect when frames run, so the input tests post first, run a frame and then ask.
 */
#include "engine/input/input.h"

#include <set>

#include "engine/canvas/canvas_fixture.h"
#include "engine/input/hit_test.h"

namespace tilehaven::engine {
namespace {

using InputTest = CanvasFixture;

TEST_F(InputTest, ATapWithinOneFrameIsSeenAsAPressAndThenARelease) {
  Show(R"(<Object anchor="bottom-left" size="15"><Image/></Object>)");
  // The press lies on the 15 wide image and the release beside it, so the last value of each frame
  // also shows which event that frame has reached.
  Input::Post(PointerButton{{10, 10}, true});
  Input::Post(PointerButton{{20, 20}, false});
  const auto nextFrame = [this] {
    RunFrames();
    return std::tuple(Input::PointerWentDown(), Input::PointerHeld(), Input::PointerWentUp(), Input::PointerOverUi());
  };
  // Both events are waiting before the first frame, yet it shows only the press. The release is
  // held back to the second, so that code asking once a frame misses neither.
  EXPECT_EQ(nextFrame(), std::tuple(true, true, false, true));
  EXPECT_EQ(nextFrame(), std::tuple(false, false, true, false));
  EXPECT_EQ(nextFrame(), std::tuple(false, false, false, false));
}

TEST_F(InputTest, ARepeatingKeyGoesDownOnceAndTypedLettersAreNoShortcuts) {
  // The second stroke comes without a release in between, as a keyboard repeats a held key: it
  // stays held but does not go down again.
  for (const bool isFirst : {true, false}) {
    Input::Post(KeyStroke{Key::Escape});
    RunFrames();
    EXPECT_EQ(Input::KeyWentDown(Key::Escape), isFirst);
    EXPECT_TRUE(Input::KeyHeld(Key::Escape));
  }

  // While text is being entered, a letter must not count as a key going down, but the release of
  // Escape still does.
  Input::SetTextEntry(Rect{});
  Input::Post(KeyStroke{KeyOf('d')});
  // A key number far outside the usual range must do no harm, and it still appears among the three
  // events.
  Input::Post(KeyStroke{static_cast<Key>(1 << 30)});
  Input::Post(KeyStroke{Key::Escape, false});
  RunFrames();
  EXPECT_FALSE(Input::KeyWentDown(KeyOf('d')));
  EXPECT_TRUE(Input::KeyWentUp(Key::Escape));
  EXPECT_EQ(Input::Events().size(), 3);
}

TEST_F(InputTest, APersonSaysWhyAClickCannotBeMade) {
  Show(R"(
    <Object name="Shut" active="false"><Object name="Asleep" size="50"><Button/></Object><Object name="Twin"/></Object>
    <Object name="Fog"><CanvasGroup alpha="0"/><Object name="Faded" size="50"><Button/></Object></Object>
    <Object name="Away" position="5000 0" size="50"><Button/></Object>
    <Object name="Hole" size="50"><Mask/><Object name="Cut" position="0 300" size="50"><Button/></Object></Object>
    <Object name="Under" position="200 0" size="50"><Button/></Object>
    <Object name="Lid" position="200 0" size="60"><Image/></Object>
    <Object name="Locked" position="400 0" size="50"><Button interactable="false"/></Object>
    <Object name="Open"><Object><Object name="Twin" position="600 0" size="50"><Button/>
      <Object name="Caption" size="20"/></Object></Object></Object>
    <Object name="Peek" position="800 0" size="50"><Button/></Object>
    <Object name="Shade" position="800 0" size="30"><Image/></Object>)");
  // The reason names the object that is to blame, which may be an ancestor: Shut for Asleep and
  // Hole for Cut. Under lies below Lid because later siblings are drawn on top.
  for (const auto& [name, reason] : {std::pair{"Nobody", "there is no Nobody"},
                                     {"Asleep", "Shut is inactive"},
                                     {"Shut/Twin", "Shut is inactive"},
                                     {"Faded", "faded out"},
                                     {"Away", "off the screen"},
                                     {"Cut", "outside Hole"},
                                     {"Under", "covered by Root/Lid"},
                                     {"Lid", "takes no click"},
                                     {"Locked", "not interactable"}}) {
    EXPECT_THAT([&] { person.Click(name); }, testing::ThrowsMessage<Error>(testing::HasSubstr(reason)));
    // The bare question skips writing the reason, and must come to the same answer.
    EXPECT_FALSE(person.CanClick(name)) << name;
  }
  // Peek's middle is shaded, its corners are not.
  for (const char* name : {"Twin", "Open/Twin", "Caption", "Peek"}) {
    EXPECT_EQ(person.WhyNotClickable(name), std::nullopt);
    EXPECT_TRUE(person.CanClick(name)) << name;
  }
  // The scene has no text field that could take the typing.
  EXPECT_THROW(person.Type("hello"), Error);
}

// A path's objects are kept between questions: each change that could make another the one meant is seen at once.
TEST_F(InputTest, APersonFindsAPathAnewOnceTheSceneHasChanged) {
  Show(R"(
    <Object name="Left" position="-200 0" size="50"><Button/></Object>
    <Object name="Right" position="200 0" size="50"><Button/></Object>
    <Object name="Shelf" position="0 300" size="50"/>)");
  const Handle<SceneObject> left = Object("Left"), right = Object("Right");
  EXPECT_FALSE(person.CanClick("Door"));
  right->SetName("Door");
  // Only one object has the name so far. Once both have it, the earlier sibling is meant, so the
  // answer changes with the renaming and again with the new order.
  EXPECT_EQ(person.FindVisible("Door"), right);
  left->SetName("Door");
  EXPECT_EQ(person.FindVisible("Door"), left);
  left->MoveToLastSibling();
  EXPECT_EQ(person.FindVisible("Door"), right);
  EXPECT_FALSE(person.Sees("Shelf/Door"));
  // Changes the path without changing a name, so a kept answer for "Shelf/Door" must be dropped
  // here as well.
  left->SetParent(Object("Shelf"));
  EXPECT_EQ(person.FindVisible("Shelf/Door"), left);
  // What is switched off is looked at only for the reason, and is there again once it is switched on.
  Object("Shelf")->SetActive(false);
  EXPECT_FALSE(person.CanClick("Shelf/Door"));
  EXPECT_THAT(person.WhyNotClickable("Shelf/Door"), testing::Optional(testing::HasSubstr("Shelf is inactive")));
  Object("Shelf")->SetActive(true);
  EXPECT_EQ(person.FindVisible("Shelf/Door"), left);
  right->Destroy();
  // The destruction is complete only after the frame, and then the name falls to the door on the
  // shelf.
  RunFrames();
  EXPECT_EQ(person.FindVisible("Door"), left);
  EXPECT_TRUE(person.CanClick("Door"));
}

// A path's last part is an object's whole name, and each part before it a whole name above.
TEST_F(InputTest, APersonFindsOnlyWholeNamesAlongAPath) {
  Show(R"(
    <Object name="Door" position="-200 0" size="50"/>
    <Object name="Back Door" position="0 200" size="50"/>
    <Object name="Shelf" position="200 0" size="50"><Object name="Door" size="20"/></Object>)");
  EXPECT_EQ(person.FindVisible("Back Door"), Object("Back Door"));
  EXPECT_EQ(person.FindVisible("Shelf/Door"), Object("Shelf")->FindChild("Door"));
  // The bare name fits two objects; starting at Root rules out the one on the shelf.
  EXPECT_EQ(person.FindVisible("Root/Door"), Object("Door"));
  // Near misses: the tail of a name, a space for the slash, the tail of a parent, an empty part at
  // either end, a parent without such a child, and the empty path.
  for (const char* none : {"ack Door", "Shelf Door", "elf/Door", "/Door", "Back Door/Door", "Root/Door/", ""}) {
    EXPECT_FALSE(person.Sees(none)) << none;
  }
}

TEST_F(InputTest, PointsLookedUpTogetherHitWhatEachHitsAlone) {
  Show(R"(
    <Object name="Raised" size="100"><Image/><Canvas order="1"/></Object>
    <Object name="Back" size="600"><Image/></Object>
    <Object name="Hole" size="200"><Mask/><Object name="Nested" size="400"><Canvas/><Image/></Object></Object>
    <Object name="Ghost" size="600"><CanvasGroup hit="false"/><Object size="600"><Canvas order="9"/><Image/></Object></Object>
    <Object name="Deaf" size="600"><Canvas/><Raycaster enabled="false"/><Image/></Object>
    <Object name="Corner" anchor="top-left" size="300"><Image/></Object>)");
  // More points than one search takes, across every layer and the edges of the mask.
  std::vector<Vec2> points;
  // Gives 33 points on a falling diagonal through the middle of the screen, from (0, 1020) to
  // (1920, 60).
  for (float x = 0; x <= 1920; x += 60) points.emplace_back(x, 540 + (960 - x) / 2);
  const std::vector<Handle<SceneObject>> together = HitTestEach(points);
  ASSERT_EQ(together.size(), points.size());
  std::set<std::string> seen;
  for (size_t at = 0; at < points.size(); ++at) {
    EXPECT_EQ(together[at], HitTest(points[at])) << points[at].x;
    seen.insert(together[at] ? together[at]->Name() : "nothing");
  }
  // Guards against agreement on nothing: the points must really have reached these objects and the
  // empty screen.
  EXPECT_THAT(seen, testing::IsSupersetOf({"Raised", "Nested", "Back", "Corner", "nothing"}));
}

TEST_F(InputTest, ObjectsOnPlanesOfTheirOwnAreHitWhereTheyAreSeen) {
  // Turned by 60 degrees, the panel shows half its width; the mark on it is turned back to face the screen.
  Show(R"(
    <Object name="Board" size="600"><Image/>
      <Object name="Turned" size="200" rotation="0 60 0"><Image/>
        <Object name="Upright" size="20" rotation="0 -60 0"><Image/></Object></Object></Object>)");
  // Half of the turned panel is 100 wide and shows as 50, since the cosine of 60 degrees is 0.5:
  // 45 still hits it and 55 hits the board behind. The mark faces the screen again and keeps its
  // full 10 to each side, so 8 hits it and 15 does not.
  const std::vector<std::pair<float, std::string>> cases = {{0, "Upright"}, {8, "Upright"},  {15, "Turned"},
                                                            {45, "Turned"}, {-45, "Turned"}, {55, "Board"},
                                                            {90, "Board"},  {-90, "Board"},  {400, "nothing"}};
  std::vector<Vec2> points;
  for (const auto& [offset, name] : cases) points.emplace_back(960 + offset, 540);
  const std::vector<Handle<SceneObject>> together = HitTestEach(points);
  for (size_t at = 0; at < cases.size(); ++at) {
    const Handle<SceneObject> alone = HitTest(points[at]);
    EXPECT_EQ(alone ? alone->Name() : "nothing", cases[at].second) << cases[at].first;
    EXPECT_EQ(together[at], alone) << cases[at].first;
  }
}

}  // namespace
}  // namespace tilehaven::engine
