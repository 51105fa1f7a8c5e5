/*
 * Checks the two overlays that outlive a change of scene, a toast that ends by itself and a
 * console that keeps the latest log lines, through what a person could see and click.
 */
#include <thread>

#include "engine/input/hit_test.h"
#include "engine/text/debug_console.h"
#include "engine/text/label.h"
#include "engine/text/toast.h"
#include "fixtures/engine/engine_test.h"

namespace tilehaven::engine {
namespace {

using OverlaysTest = test::EngineTest;

TEST_F(OverlaysTest, AToastReplacesTheLastFitsItsTextAndGoesByItself) {
  Toast::Show("Copied");
  // Has no blanks, so fitting cannot rely on breaking between words.
  Toast::Show(std::string(150, 'x'));
  world.ReplaceScene("Next", {});
  RunSeconds(1);
  ASSERT_EQ(world.FindAll<Toast>().size(), 1u);
  Label& label = *person.FindVisible("Message")->Get<Label>();
  EXPECT_EQ(label.Text().size(), 150u);
  EXPECT_FALSE(label.Overflows());
  // The toast must not catch the pointer from what lies below it.
  EXPECT_FALSE(HitTest(label.Area().ScreenRect().Center()));

  // The toast is gone after this, so label must not be used any more.
  RunSeconds(2);
  EXPECT_EQ(world.ObjectCount(), 0);
}

TEST_F(OverlaysTest, TheConsoleShowsTheLatestLinesWhenAsked) {
  const Handle<DebugConsole> console = DebugConsole::Create();
  EXPECT_EQ(DebugConsole::Create(), console);
  for (int i = 0; i < 250; ++i) log::Info("line {0}", i);
  world.ReplaceScene("Next", {});
  RunFrames();
  EXPECT_FALSE(person.Sees("Log"));

  world.Find("DebugConsole(Clone)")->Get<DebugConsole>()->Show();
  RunFrames();
  // Joined at once, so the line is already logged when the next frames run.
  std::jthread([] { log::Warning("from a worker"); }).join();
  RunFrames(2);
  const auto lines = world.Find("Lines")->FindAllInChildren<Label>();
  ASSERT_EQ(std::ssize(lines), DebugConsole::MOST_LINES);
  EXPECT_EQ(lines.front()->Text(), "line 51");
  EXPECT_EQ(lines.back()->Text(), "from a worker");
  EXPECT_TRUE(person.Sees(lines.back()->Owner()));

  // Scrolls away from the end, after which a new line must not pull the view back down.
  person.Wheel("Log", 10);
  RunSeconds(1);
  log::Info("while reading");
  RunFrames(2);
  EXPECT_FALSE(person.Sees(lines.back()->Owner()));

  person.Click("[Close Btn]");
  EXPECT_FALSE(console->IsShown());
}

}  // namespace
}  // namespace tilehaven::engine
