// What a world at rest asks of the loop that runs it: no frame until something is due, and then exactly then.
#include "engine/scene/frame_due.h"

#include <cmath>

#include "engine/animation/ambient_pace.h"
#include "engine/scene/time.h"
#include "engine/tween/pose_tweens.h"
#include "fixtures/engine/engine_test.h"
#include "platform/dispatcher.h"
#include "sim/driver/screenshot.h"

namespace tilehaven::engine {
namespace {

class Waiter final : public Component {
  DECLARE_CLASS(Waiter, Component);

 public:
  Routine Sleep(double seconds) { co_await Seconds(seconds); }
  Routine Watch() {
    co_await Until([this] { return woken; });
  }
  Routine Blink() { co_await NextFrame(); }

  bool woken = false;
};

DEFINE_CLASS(Waiter, "Waiter");

// A hook that may watch the clock.
class Poller final : public Component {
  DECLARE_CLASS(Poller, Component);

 public:
  void OnFrame() override { ++calls; }
  int calls = 0;
};

DEFINE_CLASS(Poller, "Poller");

class FrameDueTest : public test::EngineTest {
 protected:
  ~FrameDueTest() override { AmbientPace::step = 0; }

  // Seconds from the present frame's clock to the next due frame. The loop asks after every frame.
  double DueIn() { return world.NextDue() - Time::UnscaledNow(); }
  // Of the last of these frames only.
  double DueAfter(double seconds) {
    RunSeconds(seconds);
    world.NextDue();
    RunFrames();
    return DueIn();
  }

  Handle<Waiter> waiter = SceneObject::Create("Waiter")->Add<Waiter>();
};

TEST_F(FrameDueTest, AStillSceneAsksForNoFrameUntilItsNextTimedWait) {
  EXPECT_EQ(DueAfter(0.05), INFINITY);
  // A condition is asked again at each frame that comes, and none is needed for it.
  waiter->StartRoutine(waiter->Watch());
  RunFrames();
  EXPECT_EQ(DueIn(), INFINITY);

  waiter->StartRoutine(waiter->Sleep(2));
  waiter->CallAfter(5, [] {});
  const double start = Time::UnscaledNow();
  const double gameStart = Time::Now();
  RunFrames();
  EXPECT_NEAR(world.NextDue() - start, 2, 0.01);
  // However long the sleep: a frame after it finds the wait over, not 1/3 of a second on, as after a stall.
  platform.Clock().Advance(TimeSpan::FromSeconds(1.5));
  world.RunFrame(1.5);
  EXPECT_NEAR(world.NextDue() - start, 2, 0.01);
  platform.Clock().Advance(TimeSpan::FromSeconds(0.6));
  world.RunFrame(0.6);
  EXPECT_NEAR(world.NextDue() - start, 5, 0.01);

  // In game time, at its scale.
  Time::SetScale(0.5);
  RunFrames();
  EXPECT_NEAR(DueIn(), (5 - (Time::Now() - gameStart)) / 0.5, 0.01);
  Time::SetScale(0);
  RunFrames();
  EXPECT_EQ(DueIn(), INFINITY);
  Time::SetScale(1);
}

TEST_F(FrameDueTest, WhatMovesOrIsAskedForWantsTheNextFrame) {
  const Lifetime test;
  const std::vector<std::pair<const char*, std::function<void()>>> causes = {
      {"a tween", [] { MoveTo(SceneObject::Create("Mover"), Vec3(100), 0.01f); }},
      {"a wait for the next frame", [&] { waiter->StartRoutine(waiter->Blink()); }},
      {"a message", [] { Use<platform::Dispatcher>().Post([] {}); }},
      {"a new component", [] { SceneObject::Create("New")->Add<Waiter>(); }},
  };
  for (const auto& [what, cause] : causes) {
    EXPECT_EQ(DueAfter(0.05), INFINITY) << what;
    cause();
    EXPECT_EQ(DueIn(), -INFINITY) << what;
  }
  // The tween still moves.
  MoveTo(SceneObject::Create("Mover"), Vec3(100), 1);
  EXPECT_EQ(DueAfter(0.5), -INFINITY);
  EXPECT_EQ(DueAfter(0.6), INFINITY);
}

TEST_F(FrameDueTest, HooksAndEndlessStreamsStepAtTheAmbientPace) {
  const Handle<Poller> poller = SceneObject::Create("Poller")->Add<Poller>();
  RunFrames();
  // With no pace, as in simulations, at every frame.
  EXPECT_EQ(DueIn(), -INFINITY);
  AmbientPace::step = 0.05;
  RunFrames();
  const double step = std::floor(Time::Now() / 0.05 + 1) * 0.05;
  EXPECT_NEAR(DueIn(), step - Time::Now(), 1e-6);
  poller->Owner().SetActive(false);
  RunFrames();
  EXPECT_EQ(DueIn(), INFINITY);

  const Handle<SceneObject> stream =
      Spawn(R"(<Template><Canvas/><Object><ParticleEmitter rate="10" delay="1"/></Object></Template>)");
  RunFrames();
  (void)sim::Screenshot(64, 36);
  EXPECT_NEAR(DueIn(), 1 - frameSeconds, 0.01) << "its start";
  RunSeconds(1.1);
  (void)sim::Screenshot(64, 36);
  const double due = DueIn();
  EXPECT_GT(due, 0);
  EXPECT_LE(due, 0.05);
  stream->SetActive(false);
  (void)sim::Screenshot(64, 36);
  EXPECT_EQ(DueIn(), INFINITY);
}

TEST_F(FrameDueTest, WhatIsDoomedLaterIsDueThen) {
  RunFrames(3);
  SceneObject::Create("Doomed")->DestroyAfter(3);
  RunFrames();
  EXPECT_NEAR(DueIn(), 3 - frameSeconds, 0.01);
  RunSeconds(3);
  EXPECT_EQ(world.Find("Doomed"), nullptr);
  EXPECT_EQ(DueIn(), INFINITY);
}

}  // namespace
}  // namespace tilehaven::engine
