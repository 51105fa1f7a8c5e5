/*
 * Runs the two countdown bars on a bare engine without a table: TimerBar3D, which is started by a
 * call and reports its end through a callback, and the canvas bar, which starts by itself. Time is
 * advanced by hand, and the fill and the text are compared with the seconds left.
 */
#include "match/indicators/timer_bar.h"

#include "engine/canvas/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/label_3d.h"
#include "fixtures/engine/engine_test.h"
#include "match/indicators/register.h"

namespace tilehaven::match {
namespace {

class TimerBarTest : public test::EngineTest {
 public:
  TimerBarTest() {
    // Registration comes before Spawn, which needs the indicator types to build the template.
    RegisterIndicators(registries);
    bar = Spawn(R"(<Object><Include template="table/indicators/timer_bar"/></Object>)")->FindInChildren<TimerBar3D>();
    bar->SetCallback({NO_OWNER, [this] { ++expiries; }});
  }

  float Share() const { return bar->FillImage->Size().x / bar->Width; }

  Handle<TimerBar3D> bar;
  int expiries = 0;
};

TEST_F(TimerBarTest, AShortCountdownIsTheLastPartOfTheExpectedOne) {
  // The fill is the time left over the expected time: 20 / 30 at first, then 15 / 30 after five
  // seconds.
  bar->StartTimerNow(20, 30);
  EXPECT_NEAR(Share(), 2 / 3.0, 0.01);
  EXPECT_EQ(bar->TextDisplay->Text(), "20");

  RunSeconds(5);
  EXPECT_NEAR(Share(), 0.5, 0.01);
  EXPECT_EQ(bar->TextDisplay->Text(), "15");

  // This runs 5 seconds past the end, so a callback that fired repeatedly would show.
  RunSeconds(20);
  EXPECT_EQ(Share(), 0);
  EXPECT_FALSE(bar->Owner().IsActive());
  EXPECT_EQ(expiries, 1);
}

TEST_F(TimerBarTest, AStoppedBarHidesWithoutExpiring) {
  bar->StartTimerNow(2.5f, 0);
  EXPECT_EQ(Share(), 1);
  EXPECT_EQ(bar->TextDisplay->Text(), "2");  // Halves go to the even number.
  bar->StopTimer();
  // Four seconds outlast the 2.5 of the countdown, so an expiry that StopTimer failed to prevent
  // would be counted.
  RunSeconds(4);
  EXPECT_FALSE(bar->Owner().IsActive());
  EXPECT_EQ(expiries, 0);
}

TEST_F(TimerBarTest, TheCanvasBarRunsFiveSecondsByItselfAndStaysInView) {
  const auto object = Spawn(R"(<Object size="100 10"><Image/><TimerBar FillImage="."/></Object>)");
  RunSeconds(1);
  EXPECT_NEAR(object->Get<engine::Image>()->FillAmount(), 0.8, 0.01);
  // Unlike the 3D bar, this one stays active once it is empty.
  RunSeconds(5);
  EXPECT_EQ(object->Get<engine::Image>()->FillAmount(), 0);
  EXPECT_TRUE(object->IsActive());
}

}  // namespace
}  // namespace tilehaven::match
