/*
 * Opens the engine's window on a virtual X display, works it with xdotool and compares the pixels
 * the server shows with expected colours. Most tests spawn a scene, act on it and poll with
 * Eventually, because input and pixels pass through another process and arrive late. Tests of the
 * loop itself call window.Run(), which returns once a quit is requested, so they arrange its end
 * beforehand. The NoDisplayTest cases need no X server: they draw offscreen or check how opening a
 * window fails.
 */
#include "engine/window/window.h"

#include <csignal>
#include <ctime>
#include <thread>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/page_view.h"
#include "engine/canvas/controls/pointer_trigger.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/input/input.h"
#include "engine/render/pixels.h"
#include "engine/scene/time.h"
#include "engine/text/input_field.h"
#include "engine/tween/pose_tweens.h"
#include "fixtures/engine/engine_test.h"
#include "fixtures/engine/in_window.h"
#include "platform/dispatcher.h"
#include "platform/thread_timer.h"
#include "sim/driver/screenshot.h"

namespace tilehaven::engine {
namespace {

using test::WINDOW_HEIGHT;
using test::WINDOW_WIDTH;

// Positions count from the canvas centre, and no two controls overlap, so a click lands on one
// alone. Rows is 3000 high in a list of 600 to leave room for scrolling, and the strip holds two
// pages for one turn.
constexpr const char* CONTROLS = R"(
<Object name="Controls"><Canvas/>
  <Object name="Button" position="-700 400" size="300 100"><Image/><Button/></Object>
  <Object name="Toggle" position="-700 200" size="100"><Image/><Toggle/></Object>
  <Object name="Slider" position="-700 0" size="400 60"><Image/><Slider/></Object>
  <Object name="Trigger" position="-700 -200" size="100"><Image/><PointerTrigger/></Object>
  <Object name="Field" position="-600 -400" size="600 80"><Image/><InputField label="Text"/>
    <Object name="Text" anchor="stretch"><Label/></Object>
  </Object>
  <Object name="List" size="400 600"><ScrollView/><Object name="Rows" anchor="top" size="400 3000"/></Object>
  <Object name="Pages" position="600 0" size="500 400"><PageView/>
    <Object name="Strip" size="10"><Object name="One" size="10"/><Object name="Two" size="10"/></Object>
  </Object>
</Object>)";

// The order of the objects is the reverse of what must be seen: Near comes before Far, and the
// canvas of order 2 before that of order 1. Drawing them simply one after another would put green
// over red and red over blue.
constexpr const char* PICTURE = R"(
<Object name="Picture">
  <Object name="Camera" position="0 0 -500"><Camera ambient="1"/></Object>
  <Object name="Near"><MeshRenderer size="50" color="#ff0000"/></Object>
  <Object name="Far" position="0 0 200"><MeshRenderer size="200" color="#00ff00"/></Object>
  <Object name="Upper"><Canvas order="2"/>
    <Object name="Small" position="-700 300" size="100"><Image color="#0000ff"/></Object>
  </Object>
  <Object name="Lower"><Canvas order="1"/>
    <Object name="Large" position="-700 300" size="200"><Image color="#ff0000"/></Object>
    <Object name="Hole" position="700 300" size="200"><Mask round="true"/>
      <Object name="Behind" size="400"><Image/></Object>
    </Object>
    <Object name="Word" position="0 -360" size="300"><Label text="十" size="200" color="#ffffff"/></Object>
  </Object>
</Object>)";

// Two canvas units make one pixel, and y counts upwards: Small at -700, 300 is seen at 480 - 350 =
// 130 and 270 + 150 = 420. The round mask at 830, 420 has a radius of 50 pixels, so 870 is inside,
// while 875, 465 lies about 64 away, in the square's corner but beyond the circle.
void ExpectThePicture(const Bitmap& picture) {
  for (const auto& [what, x, y, expected] : {std::tuple{"the near box", 480, 270, RED},
                                             {"the far box", 530, 270, GREEN},
                                             {"the upper canvas", 130, 420, BLUE},
                                             {"the lower canvas", 170, 420, RED},
                                             {"inside the mask", 870, 420, WHITE},
                                             {"the mask's corner", 875, 465, BLACK},
                                             {"outside the mask", 900, 420, BLACK}}) {
    EXPECT_THAT(PixelAt(picture, x, y), LooksLike(expected)) << what;
  }

  // The character is a cross: one long stroke each way, where the box of a missing glyph would have two.
  const auto longStrokes = [&](bool across) {
    int strokes = 0;
    bool wasLong = false;
    for (int line = -70; line < 70; ++line) {
      int lit = 0;
      for (int i = -70; i < 70; ++i)
        lit += PixelAt(picture, 480 + (across ? i : line), 90 + (across ? line : i)).g > 128;
      // Adjacent long lines count as one stroke, whatever its thickness: only the step from a
      // short line to one with more than 50 lit pixels adds to the count.
      strokes += lit > 50 && !wasLong;
      wasLong = lit > 50;
    }
    return strokes;
  };
  EXPECT_EQ(longStrokes(true), 1);
  EXPECT_EQ(longStrokes(false), 1);
}

class WindowTest : public test::InWindow<test::EngineTest> {
 protected:
  template <class T>
  Handle<T> Find(std::string_view name) {
    return world.Find(name)->Get<T>();
  }

  // The command that puts the pointer so far across the object. The window covers the display.
  std::string Over(std::string_view name, float across = 0.5f) {
    const Rect area = Find<Rectangle>(name)->ScreenRect();
    const glm::ivec2 point(area.x + area.width * across, Display::Height() - area.Center().y);
    return Format("mousemove {0} {1} ", point.x, point.y);
  }
};

TEST_F(WindowTest, ShowsSortOrderMasksDepthAndChineseText) {
  Spawn(PICTURE);
  ASSERT_TRUE(Eventually([&] { return Time::FrameCount() > 2 && PixelAt(display.Pixels(), 480, 270) != BLACK; }));
  ExpectThePicture(display.Pixels());
}

// A still picture is shown once; a move shows it again, and then the window rests again.
TEST_F(WindowTest, ShowsAFrameOnlyWhenSomethingChanged) {
  Spawn(PICTURE);
  ASSERT_TRUE(Eventually([&] { return Time::FrameCount() > 2 && PixelAt(display.Pixels(), 480, 270) != BLACK; }));
  // Frames go on being counted while none is shown, so the two counters together tell a resting
  // window from a loop that has stopped.
  const auto restsFor = [&](int count) {
    const int64_t shown = window.FramesShown();
    const int64_t frames = Time::FrameCount();
    EXPECT_TRUE(Eventually([&] { return Time::FrameCount() > frames + count; }));
    return window.FramesShown() == shown;
  };
  EXPECT_TRUE(restsFor(30));

  const int64_t shown = window.FramesShown();
  world.Find("Near")->SetPosition({0, 400, 0});
  ASSERT_TRUE(Eventually([&] { return testing::Value(PixelAt(display.Pixels(), 480, 270), LooksLike(GREEN)); }));
  EXPECT_GT(window.FramesShown(), shown);
  EXPECT_TRUE(restsFor(30));

  // The window's pixels are those of the whole frame drawn afresh.
  const Bitmap shownPicture = display.Pixels();
  const Bitmap whole = sim::Screenshot(WINDOW_WIDTH, WINDOW_HEIGHT);
  int differing = 0;
  for (size_t i = 0; i < whole.Pixels().size(); ++i) {
    const Pixel a = shownPicture.Pixels()[i];
    const Pixel b = whole.Pixels()[i];
    // A channel may differ by 1. One index runs over both bitmaps, so they must agree in size and
    // row order.
    differing += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 1;
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(WindowTest, ARealPointerWorksEachControl) {
  Spawn(CONTROLS);
  int clicks = 0;
  bool triggered = false;
  const Lifetime test;
  Find<Button>("Button")->onClick.Subscribe(&test, [&] { ++clicks; });
  Find<PointerTrigger>("Trigger")->Add(PointerEventType::Click, {&test, [&] { triggered = true; }});

  // The right click (3) comes first and must not count, hence one click in all. Events arrive in
  // order, so once the trigger has fired, the button and the toggle have had theirs and need no
  // wait.
  display.Do(Over("Button") + "click 3 click 1 " + Over("Toggle") + "click 1 " + Over("Trigger") + "click 1");
  EXPECT_TRUE(Eventually([&] { return triggered; }));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Find<Toggle>("Toggle")->IsOn());

  // The button stays down between the two points, which makes a drag. The slider is 200 pixels
  // wide, so one pixel is 0.005 of its value, within the tolerance of 0.01.
  display.Do(Over("Slider", 0.1f) + "mousedown 1 " + Over("Slider", 0.75f));
  EXPECT_TRUE(Eventually([&] { return std::abs(Find<Slider>("Slider")->Value() - 0.75f) < 0.01f; }));

  // The slider is let go first, or the drag would go on over the list. Button 5 is the wheel
  // turned down.
  display.Do("mouseup 1 " + Over("List") + "click 5");
  EXPECT_TRUE(Eventually([&] { return Find<ScrollView>("List")->NormalizedPosition().y < 0.99f; }));

  display.Do(Over("Pages", 0.9f) + "mousedown 1 " + Over("Pages", 0.8f) + Over("Pages", 0.1f) + "mouseup 1");
  EXPECT_TRUE(Eventually([&] { return Find<PageView>("Pages")->CurrentPage() == 1; }));
}

TEST_F(WindowTest, ARealKeyboardTypesEditsPastesAndGoesBack) {
  Spawn(CONTROLS);
  const Handle<InputField> field = Find<InputField>("Field");
  display.Do("search --name Tested windowfocus " + Over("Field") + "click 1");
  ASSERT_TRUE(Eventually([&] { return field->IsFocused() && Input::TextEntry(); }));

  Use<platform::Device>().SetClipboardText("麻将");
  // The text goes hix, then hi, then the caret steps between h and i, where the paste lands;
  // Return ends the editing.
  display.Do("key h i x BackSpace Left ctrl+v Return");
  EXPECT_TRUE(Eventually([&] { return !field->IsFocused(); }));
  EXPECT_EQ(field->Text(), "h麻将i");

  display.Do("key Escape");
  EXPECT_TRUE(Eventually([] { return Input::KeyWentDown(Key::Escape); }));
}

// Starts as focused, so only a call of OnFocus(false) can end a wait for the loss of focus.
struct FocusWatch final : Component {
  void OnFocus(bool value) override { focused = value; }
  bool focused = true;
};

TEST_F(WindowTest, FollowsItsSizeAndFocusAndEndsWhenToldTo) {
  Spawn(CONTROLS);
  const Handle<FocusWatch> watch = SceneObject::Create("Watch")->Add<FocusWatch>();
  display.Do("search --name Tested windowfocus windowsize 640 480");
  ASSERT_TRUE(Eventually([] { return Display::Size() == Vec2(640, 480); }));
  // Over is asked after the resize, as it works from the current layout and display height.
  display.Do(Over("Toggle") + "click 1");
  EXPECT_TRUE(Eventually([&] { return Find<Toggle>("Toggle")->IsOn(); }));

  display.Do("search --name Tested windowunmap");
  EXPECT_TRUE(Eventually([&] { return !watch->focused; }));

  // The signal has been taken by the time raise returns, before Run begins; if the loop overlooked
  // it, Run would not return.
  std::raise(SIGTERM);
  window.Run();
  EXPECT_TRUE(world.QuitRequested());
}

using NoDisplayTest = test::EngineTest;

TEST_F(NoDisplayTest, TheSamePictureIsDrawnOffscreen) {
  Spawn(PICTURE);
  RunFrames();
  ExpectThePicture(sim::Screenshot(WINDOW_WIDTH, WINDOW_HEIGHT));
}

TEST_F(NoDisplayTest, AWindowIsRefusedInOneLine) {
  const auto open = [] { const Window window({}); };
  {
    const test::ScopedVariable noX("DISPLAY", ":none");
    const test::ScopedVariable noWayland("WAYLAND_DISPLAY", "/none");
    EXPECT_THAT(open, testing::ThrowsMessage<Error>(testing::StrEq("Cannot open a window: no display was found")));
  }
  // The dummy driver opens without a screen but offers no OpenGL, so the failure comes one stage
  // later.
  const test::ScopedVariable noGl("SDL_VIDEODRIVER", "dummy");
  EXPECT_THAT(open, testing::ThrowsMessage<Error>(testing::MatchesRegex("Cannot draw with OpenGL ES 3: [^\n]+")));
}

TEST_F(NoDisplayTest, TheLoopHoldsSixtyFramesASecondAsleepWhileSomethingMoves) {
  Window window({.width = 64, .height = 36, .offscreen = true});
  // The move lasts 10 seconds, far beyond the 60 frames measured, so the scene does not come to
  // rest in between.
  MoveTo(SceneObject::Create("Mover"), Vec3(100), 10);
  window.RunFrame();
  const int64_t first = Time::FrameCount();
  world.On(Phase::Draw).Subscribe(&window, [&] {
    if (Time::FrameCount() == first + 60) world.RequestQuit();
  });

  const platform::SystemClock clock;
  const std::clock_t workBefore = std::clock();
  window.Run();
  const double seconds = clock.SinceStart().TotalSeconds();
  EXPECT_GT(seconds, 0.97);  // 59 waits.
  EXPECT_LT(seconds, 1.5);   // Room for a busy machine.
  // std::clock counts processor time, so a loop that spun through its second of waiting would come
  // near 1.
  EXPECT_LT(static_cast<double>(std::clock() - workBefore) / CLOCKS_PER_SEC, 0.4);
}

// A scene at rest runs no frame until something wakes the loop, and what does brings one at once.
enum class Waking { Input, Message, Timer };

class RestingWindowTest : public WindowTest, public testing::WithParamInterface<Waking> {};

// A second thread causes one event after 0.4 seconds while this thread sits in Run. The frame that
// sees the quit notes the time, and the gap between the two is the delay of waking.
TEST_P(RestingWindowTest, SleepsUntilInputAMessageOrATimerWakesIt) {
  constexpr double REST = 0.4;
  Spawn(PICTURE);
  ASSERT_TRUE(Eventually([&] { return Time::FrameCount() > 2 && PixelAt(display.Pixels(), 480, 270) != BLACK; }));
  // Once the window's first events are taken.
  ASSERT_TRUE(Eventually([&] { return world.NextDue() == INFINITY; }));

  const platform::SystemClock clock;
  const Lifetime test;
  std::atomic<double> causedAt = INFINITY;
  double wokenAt = INFINITY;
  world.On(Phase::Input).Subscribe(&test, [&] {
    // A key does not end the loop by itself, so here it is turned into a quit; the other two
    // causes request one through the dispatcher.
    if (GetParam() == Waking::Input && Input::KeyWentDown(Key::Escape)) world.RequestQuit();
    if (world.QuitRequested()) wokenAt = clock.SinceStart().TotalSeconds();
  });
  // Called from other threads, so it posts the request to the loop instead of touching the world
  // itself.
  const auto quit = [this] { Use<platform::Dispatcher>().Post([this] { world.RequestQuit(); }); };
  platform::ThreadTimer timer;
  std::thread cause([&] {
    std::this_thread::sleep_for(std::chrono::duration<double>(REST));
    causedAt = clock.SinceStart().TotalSeconds();
    switch (GetParam()) {
      case Waking::Input:
        display.Do("search --name Tested windowfocus key Escape");
        break;
      case Waking::Message:
        quit();
        break;
      case Waking::Timer:
        timer.Start(TimeSpan::FromMilliseconds(100), quit);
        // The cause is the timer's end: started at 0.4 seconds, it is due at 0.5.
        causedAt = causedAt + 0.1;
        break;
    }
  });
  const int64_t frames = Time::FrameCount();
  window.Run();
  // The timer case still changes causedAt after starting the timer, so it is read only once the
  // thread is done.
  cause.join();
  // Focus and the pointer may bring a frame or two; sixty a second would be more than twenty.
  EXPECT_LE(Time::FrameCount() - frames, 4);
  EXPECT_GE(wokenAt, causedAt);
  // A wokenAt still at INFINITY fails here. Input is allowed more, as its time includes starting
  // xdotool and the search for the window.
  EXPECT_LT(wokenAt - causedAt, GetParam() == Waking::Input ? 0.5 : 0.1);
}

// Out of focus, a change that came between two of the few frames drawn is drawn at the next, though nothing is due.
TEST_F(WindowTest, UnfocusedDrawsALateChangeWithNothingElseDue) {
  Spawn(PICTURE);
  const Handle<FocusWatch> watch = SceneObject::Create("Watch")->Add<FocusWatch>();
  display.Do("search --name Tested windowfocus");
  ASSERT_TRUE(Eventually([&] { return Time::FrameCount() > 2 && PixelAt(display.Pixels(), 480, 270) != BLACK; }));
  // The root window is the match at depth 0, and focusing it takes the focus from ours.
  display.Do("search --maxdepth 0 --name ^$ windowfocus");
  ASSERT_TRUE(Eventually([&] { return !watch->focused; }));

  const platform::SystemClock clock;
  const Lifetime test;
  const int64_t shown = window.FramesShown();
  world.On(Phase::Draw).Subscribe(&test, [&] {
    if (window.FramesShown() > shown) world.RequestQuit();
  });
  Use<platform::Dispatcher>().Post([this] { world.Find("Near")->SetPosition({0, 400, 0}); });
  platform::ThreadTimer timer;
  // Ends the loop if the change is never drawn, so that the checks below fail instead of the test
  // hanging.
  timer.Start(TimeSpan::FromSeconds(3), [this] { Use<platform::Dispatcher>().Post([this] { world.RequestQuit(); }); });
  window.Run();
  EXPECT_GT(window.FramesShown(), shown);
  EXPECT_LT(clock.SinceStart().TotalSeconds(), 1);
  // The server shows it a moment later.
  for (int i = 0; i < 50 && !testing::Value(PixelAt(display.Pixels(), 480, 270), LooksLike(GREEN)); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_THAT(PixelAt(display.Pixels(), 480, 270), LooksLike(GREEN));
}

// A new value of Waking needs a case in the switch above and a place in this list, or it goes
// untested.
INSTANTIATE_TEST_SUITE_P(Each, RestingWindowTest, testing::Values(Waking::Input, Waking::Message, Waking::Timer));

}  // namespace
}  // namespace tilehaven::engine
