/*
 * Tests timers twice over: a ThreadTimer that runs against real time, and the virtual platform's
 * timer, whose time the tests move by hand. The real one can only be held to lower bounds and a
 * generous wait, while the virtual ones expect exact milliseconds. Two of the virtual tests have
 * each callback note its name and the time it reads from the clock, then compare the whole list,
 * so a wrong order and a wrong time both show.
 */
#include <gmock/gmock.h>

#include <future>
#include <thread>

#include "base/error.h"
#include "base/format.h"
#include "base/run_state_fwd.h"
#include "platform/thread_timer.h"
#include "sim/doubles/virtual_platform.h"
#include "support/log_watch.h"

namespace tilehaven::platform {
namespace {

TimeSpan Milliseconds(int count) { return TimeSpan::FromMilliseconds(count); }

TEST(ThreadTimer, WakesForAnEarlierTimerAndSurvivesAFailingOne) {
  const SystemClock clock;
  std::promise<std::thread::id> fired;
  ThreadTimer timer;
  // The two far timers are started first, so the 20 ms one has to become the new earliest.
  // TimeSpan::Max() also asks for a due time that a plain addition to the present would overflow.
  const TimerId never = timer.Start(TimeSpan::Max(), [] { ADD_FAILURE(); });
  timer.Start(TimeSpan::FromHours(1), [] { ADD_FAILURE(); });
  const TimerId first = timer.Start(Milliseconds(20), [&] {
    // Stops and starts timers from inside a callback, then throws. The promise is set only by the
    // nested timer, so the wait below succeeds only if the timer outlives the exception.
    EXPECT_TRUE(timer.Stop(never));
    timer.Start(Milliseconds(10), [&] { fired.set_value(std::this_thread::get_id()); });
    throw Error("broken timer");
  });

  auto thread = fired.get_future();
  ASSERT_EQ(thread.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_NE(thread.get(), std::this_thread::get_id());
  // The second timer starts when the first fires, so at least 20 + 10 = 30 ms have passed. The
  // clock was made before either.
  EXPECT_GE(clock.SinceStart(), Milliseconds(30));
  EXPECT_FALSE(timer.Stop(first));
  EXPECT_TRUE(test::TakeError("broken timer"));
}

TEST(VirtualClock, FiresTimersInOrderEachAtItsOwnTime) {
  sim::VirtualPlatform platform;
  Timer& timer = Use<Timer>();
  std::vector<std::string> fired;
  const auto note = [&](char name) {
    // The name is copied because the parameter is gone once note returns, while the list outlives
    // the callbacks and is taken by reference.
    return [&, name] { fired.push_back(Format("{0} {1}", name, Use<Clock>().SinceStart().TotalMilliseconds())); };
  };
  timer.Start(Milliseconds(30), note('a'));
  timer.Start(Milliseconds(30), note('b'));
  timer.Start(Milliseconds(31), note('c'));
  // A negative delay is due at once, but Start doesn't run it: the list is still empty below, and
  // the step notes it at 0.
  timer.Start(Milliseconds(-5), note('d'));
  const TimerId stopped = timer.Start(Milliseconds(20), note('e'));
  // At 10 ms this stops the timer due at 20 and starts one due at 10 + 5 = 15, all inside a single
  // step of 30.
  timer.Start(Milliseconds(10), [&] {
    timer.Stop(stopped);
    timer.Start(Milliseconds(5), note('f'));
  });
  EXPECT_THAT(fired, testing::IsEmpty());

  platform.Step(Milliseconds(30));
  // Timers due at the same time fire in the order they were started. The one due at 31 is left
  // pending.
  EXPECT_THAT(fired, testing::ElementsAre("d 0", "f 15", "a 30", "b 30"));
  EXPECT_EQ(platform.Clock().PendingTimers(), 1u);
}

// Frame by frame, as the simulation steps it: each frame asks for the first timer that is due, which starting,
// stopping and firing a timer all change.
TEST(VirtualClock, FiresEachTimerInTheFrameThatItFallsDueIn) {
  sim::VirtualPlatform platform;
  Timer& timer = Use<Timer>();
  std::vector<std::string> fired;
  const auto note = [&](char name) {
    return [&, name] { fired.push_back(Format("{0} {1}", name, Use<Clock>().SinceStart().TotalMilliseconds())); };
  };
  const TimerId stopped = timer.Start(Milliseconds(38), note('x'));
  timer.Start(Milliseconds(45), note('c'));
  timer.Start(Milliseconds(12), [&] {
    note('a')();
    timer.Start(Milliseconds(3), note('b'));
  });
  // Started on another thread and joined before the first step, so the timer is in place when time
  // begins to move.
  std::thread([&] { timer.Start(Milliseconds(70), note('e')); }).join();
  // Three frames reach 30 ms. The timer at 12 and the one it starts, at 12 + 3 = 15, both fall in
  // the second frame, yet each notes its own time.
  for (int frame = 0; frame < 3; ++frame) platform.Step(Milliseconds(10));
  EXPECT_TRUE(timer.Stop(stopped));
  for (int frame = 0; frame < 2; ++frame) platform.Step(Milliseconds(10));
  // Started at 50 ms, so due at 55, ahead of the older one at 70.
  timer.Start(Milliseconds(5), note('d'));
  for (int frame = 0; frame < 3; ++frame) platform.Step(Milliseconds(10));
  EXPECT_THAT(fired, testing::ElementsAre("a 12", "b 15", "c 45", "d 55", "e 70"));
  EXPECT_EQ(platform.Clock().PendingTimers(), 0u);
}

TEST(VirtualClock, SettingTheWallClockLetsNoTimePass) {
  sim::VirtualPlatform platform;
  Use<Timer>().Start(TimeSpan::FromMinutes(1), [] { ADD_FAILURE(); });
  platform.Clock().AdvanceSeconds(1);
  platform.Clock().SetUtcNow(DateTime::Utc(2030, 1, 1, 20));
  platform.Clock().AdvanceSeconds(1);
  // 20:00 UTC plus one second reads as 04:00:01 the next day, since Now gives local time, here
  // eight hours ahead. The jump neither fires the one-minute timer nor adds to the two seconds
  // since the start.
  EXPECT_EQ(Use<Clock>().Now(), DateTime(2030, 1, 2, 4, 0, 1));
  EXPECT_EQ(Use<Clock>().SinceStart(), TimeSpan::FromSeconds(2));
}

}  // namespace
}  // namespace tilehaven::platform
