#include "engine/input/input.h"

#include "engine/canvas/canvas_fixture.h"

namespace tilehaven::engine {
namespace {

using InputTest = CanvasFixture;

TEST_F(InputTest, ATapWithinOneFrameIsSeenAsAPressAndThenARelease) {
  Show(R"(<Object anchor="bottom-left" size="15"><Image/></Object>)");
  Input::Post(PointerButton{{10, 10}, true});
  Input::Post(PointerButton{{20, 20}, false});
  const auto nextFrame = [this] {
    RunFrames();
    return std::tuple(Input::PointerWentDown(), Input::PointerHeld(), Input::PointerWentUp(), Input::PointerOverUi());
  };
  EXPECT_EQ(nextFrame(), std::tuple(true, true, false, true));
  EXPECT_EQ(nextFrame(), std::tuple(false, false, true, false));
  EXPECT_EQ(nextFrame(), std::tuple(false, false, false, false));
}

TEST_F(InputTest, ARepeatingKeyGoesDownOnceAndTypedLettersAreNoShortcuts) {
  for (const bool isFirst : {true, false}) {
    Input::Post(KeyStroke{Key::Escape});
    RunFrames();
    EXPECT_EQ(Input::KeyWentDown(Key::Escape), isFirst);
    EXPECT_TRUE(Input::KeyHeld(Key::Escape));
  }

  Input::SetTextEntry(Rect{});
  Input::Post(KeyStroke{KeyOf('d')});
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
      <Object name="Caption" size="20"/></Object></Object></Object>)");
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
  for (const char* name : {"Twin", "Open/Twin", "Caption"}) {
    EXPECT_EQ(person.WhyNotClickable(name), std::nullopt);
    EXPECT_TRUE(person.CanClick(name)) << name;
  }
  EXPECT_THROW(person.Type("hello"), Error);
}

}  // namespace
}  // namespace tilehaven::engine
