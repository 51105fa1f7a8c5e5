/*
 * Runs coroutines on a component and reads the order of events from the words they append to its
 * trace. Runner has one small routine for each situation, and the tests start them, run a number
 * of frames and compare the trace. A routine runs at once up to its first wait, so some words are
 * there before any frame has run. Stopping, destroying and throwing are tried from inside a
 * routine as well as from outside.
 */
#include "base/log.h"
#include "engine/scene/time.h"
#include "fixtures/engine/engine_test.h"

namespace tilehaven::engine {
namespace {

class Runner final : public Component {
  DECLARE_CLASS(Runner, Component);

  std::string trace;
  bool busy = false;
  RoutineHandle awaited;

  // Takes its arguments by value, as they have to live in the coroutine's frame: a reference would
  // outlast what the caller passed.
  template <class Awaited>
  Routine After(Awaited awaited, std::string word) {
    co_await std::move(awaited);
    trace += word;
  }

  // Leaves busy set, so the next waiter gets its turn when the test clears the flag.
  Routine TakeTurn(std::string word) {
    co_await Until([this] { return !busy; });
    busy = true;
    trace += word;
  }

  Routine PauseThenTakeTurn(double seconds, std::string word) {
    co_await Seconds(seconds);
    co_await TakeTurn(std::move(word));
  }

  // Waits for the routine that is put into awaited, and then for the end of a frame.
  Routine FollowToTheEnd() {
    co_await Until([this] { return bool(awaited); });
    co_await awaited;
    co_await EndOfFrame();
    trace += "a";
  }

  // What it holds is let go only as its frame is freed.
  Routine Hold(std::shared_ptr<void> held) {
    co_await Seconds(100);
    if (held) trace += "resumed ";
  }

  Routine StopItself(bool byDestruction) {
    // Forty characters are too long for the usual buffer inside a string, so the text is on the
    // heap, and reading its size below shows that the frame outlived the stop.
    const std::string local(40, 'x');
    co_await NextFrame();
    byDestruction ? Owner().DestroyNow() : StopAllRoutines();
    // A routine that is stopped while it runs goes on to its next wait and ends there.
    log::Info("survived with {0}", local.size());
    co_await NextFrame();
    log::Error("resumed after the stop");
  }

  Routine Alternate() {
    co_await EndOfFrame();
    trace += "e";
    co_await NextFrame();
    trace += "n";
    co_await EndOfFrame();
    trace += "e";
  }

  Routine Fail() {
    // Puts the throw into a later frame, when whoever started the routine is no longer on the
    // stack.
    co_await NextFrame();
    throw Error("dropped a tile");
  }

  template <class Awaited>
  Routine Recover(Awaited awaited) {
    try {
      co_await std::move(awaited);
    } catch (const Error&) {
      trace += "recovered ";
    }
  }
};
DEFINE_CLASS(Runner, "Runner");

class Routines : public test::EngineTest {
 protected:
  static Handle<Runner> NewRunner() { return SceneObject::Create("runner")->Add<Runner>(); }

  template <class Awaited>
  RoutineHandle StartAfter(Awaited awaited, std::string word) {
    return runner->StartRoutine(runner->After(std::move(awaited), std::move(word)));
  }

  Handle<Runner> runner = NewRunner();
};

TEST_F(Routines, EachWaitEndsWhenItShould) {
  Time::SetScale(0.5f);
  StartAfter(Seconds(1), "scaled ");
  StartAfter(RealSeconds(1), "real ");
  StartAfter(EndOfFrame(), "end ");
  StartAfter(Seconds(0), "frame ");
  StartAfter(Seconds(-1), "none ");
  // A negative time does not wait at all, whereas zero waits for the next frame.
  EXPECT_EQ(runner->trace, "none ");
  RunFrames();
  EXPECT_EQ(runner->trace, "none frame end ");
  RunFrames(118);
  EXPECT_EQ(runner->trace, "none frame end real ");
  // At half speed a second takes two real ones. This is frame 1 + 118 + 1 = 120, at 60 a second.
  RunFrames();
  EXPECT_EQ(runner->trace, "none frame end real scaled ");
}

TEST_F(Routines, AWaitAfterOneForATimeIsAskedItself) {
  runner->busy = true;
  runner->StartRoutine(runner->PauseThenTakeTurn(0.1, "a"));
  // The pause is long over, but the condition that follows it still says no. Going by the pause
  // alone would have written the word by now.
  RunSeconds(1);
  EXPECT_EQ(runner->trace, "");
  runner->busy = false;
  RunFrames();
  EXPECT_EQ(runner->trace, "a");
}

TEST_F(Routines, EachWaitIsAskedInItsOwnPassOfTheFrame) {
  std::vector<std::string> drawn;
  World::Current().On(Phase::Draw).Subscribe(NO_OWNER, [&] { drawn.push_back(runner->trace); });
  runner->StartRoutine(runner->Alternate());
  RunFrames(3);
  // The end of a frame comes after its drawing, so the first picture sees nothing. The second sees
  // the first end and the next frame's start, the third the second end too.
  EXPECT_EQ(drawn, (std::vector<std::string>{"", "en", "ene"}));
}

// The first routine is woken by the end of the second, in that pass but behind its place, and waits for the next.
TEST_F(Routines, AWaitForTheEndOfAFrameBegunBehindThatPassIsAskedInTheNext) {
  runner->StartRoutine(runner->FollowToTheEnd());
  runner->awaited = StartAfter(EndOfFrame(), "b");
  RunFrames();
  EXPECT_EQ(runner->trace, "b");
  RunFrames();
  EXPECT_EQ(runner->trace, "ba");
}

// Freeing the first frame stops the second, which the same sweep has passed: the next frees it.
TEST_F(Routines, AStoppedOneIsFreedAtTheFrameEndAlsoWhenFreeingAnotherStopsIt) {
  const auto token = std::make_shared<int>();
  const RoutineHandle second = runner->StartRoutine(runner->Hold(token));
  // A shared pointer calls its deleter even for null, so freeing this routine's frame stops the
  // second one in the middle of the sweep.
  const RoutineHandle first =
      runner->StartRoutine(runner->Hold(std::shared_ptr<void>(nullptr, [second](void*) { second.Stop(); })));
  RunFrames(2);
  // One count is the test's own and one is held in the second routine's frame.
  EXPECT_EQ(token.use_count(), 2);

  first.Stop();
  RunFrames();
  // Stopped, but its frame may still be there until the next sweep.
  EXPECT_FALSE(second.IsRunning());
  RunFrames();
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(runner->trace, "");
}

TEST_F(Routines, AConditionIsAskedAgainForEachWaiter) {
  for (const char* word : {"a", "b", "c"}) runner->StartRoutine(runner->TakeTurn(word));
  EXPECT_EQ(runner->trace, "a");
  runner->busy = false;
  RunFrames(3);
  // Clearing the flag once lets one through: b sets it again before c is asked, and c goes on
  // waiting.
  EXPECT_EQ(runner->trace, "ab");
}

TEST_F(Routines, AParentGoesOnWithItsChildButNotAfterItsStop) {
  const Handle<Runner> other = NewRunner();
  const RoutineHandle child = other->StartRoutine(other->After(Seconds(1), "child"));
  const RoutineHandle stopped = other->StartRoutine(other->After(Seconds(1), "stopped"));
  StartAfter(child, "stopped parent ");
  // Ends the first parent but not the child, which runs on another component and can be awaited
  // anew.
  runner->StopAllRoutines();
  StartAfter(child, "parent ");
  StartAfter(stopped, "orphan ");
  stopped.Stop();

  RunSeconds(1);
  EXPECT_EQ(other->trace, "child");
  EXPECT_EQ(runner->trace, "parent ");
}

TEST_F(Routines, OneThatStopsItselfOrDestroysItsOwnerRunsToItsNextWait) {
  // The destruction has to come second, since it takes the runner away.
  for (const bool byDestruction : {false, true}) {
    const RoutineHandle routine = runner->StartRoutine(runner->StopItself(byDestruction));
    RunFrames(3);
    EXPECT_FALSE(routine.IsRunning());
  }
  EXPECT_EQ(test::CountLogged("survived with 40"), 2);
}

TEST_F(Routines, OneIsNotResumedWhenTheObjectThatItIsAMemberOfIsGone) {
  const Handle<Runner> other = NewRunner();
  const RoutineHandle outer = StartAfter(other->After(Seconds(1), "inner"), "outer");
  // The inner routine is a member of the other object, though this runner waits for it. Resuming
  // it would use an object that is gone, so both end without a word.
  other->Owner().Destroy();
  RunSeconds(2);
  EXPECT_EQ(runner->trace, "");
  EXPECT_FALSE(outer.IsRunning());
}

TEST_F(Routines, DeactivatingStopsRoutinesButNotDelayedCalls) {
  StartAfter(Seconds(1), "a");
  StartAfter(Seconds(3), "b");
  runner->CallEvery(2.5f, 1, [this] { runner->trace += "+"; });
  // Disabling the component stops nothing: a still arrives after one second.
  runner->SetEnabled(false);
  RunSeconds(2);
  runner->Owner().SetActive(false);
  // Even a routine that would not wait does not start on an inactive object.
  StartAfter(Seconds(-1), "c");
  RunSeconds(2);
  // The calls came at 2.5 and 3.5 seconds, both after the deactivation at 2, while b was due at 3
  // and is missing.
  EXPECT_EQ(runner->trace, "a++");

  runner->Destroy();
  RunSeconds(2);  // A call now would follow an empty handle.
}

TEST_F(Routines, AnErrorIsLoggedOnceAndCanBeCaughtByWhoeverWaits) {
  // Here the error goes straight to the routine that waits for it and is caught, so it does not
  // count as uncaught.
  runner->StartRoutine(runner->Recover(runner->Fail()));
  const RoutineHandle failing = runner->StartRoutine(runner->Fail());
  runner->StartRoutine(runner->Recover(failing));
  // Has no handler, so it ends with the error and its word is missing. The error is not logged a
  // second time for it.
  StartAfter(failing, "went on");
  RunFrames(2);
  EXPECT_EQ(runner->trace, "recovered recovered ");
  EXPECT_EQ(test::CountLogged("Uncaught"), 1);
  EXPECT_TRUE(test::TakeError("dropped a tile"));
}

}  // namespace
}  // namespace tilehaven::engine
