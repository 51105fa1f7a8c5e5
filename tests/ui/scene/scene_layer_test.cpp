/*
 * Tests the older scene layer: singletons found in the scene, cached lookups by name, screens that
 * fade one after the other, and locks that routines wait on. Most checks sample a running
 * animation or timer just before and just after the moment at which it should change, so the
 * seconds passed to RunSeconds add up within a test. Expected errors are consumed with TakeError
 * where they arise, and callbacks made with Hear record their order in the fixture's list.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "fixtures/ui/ui_test.h"
#include "ui/scene/screen_manager.h"
#include "ui/scene/spin_lock.h"
#include "ui/scene/ui_singletons.h"

namespace tilehaven::ui {
namespace {

using namespace engine;
using testing::ElementsAre;
using SceneLayer = test::UiTest;

class Dealer final : public SceneSingletonUI<Dealer> {
  DECLARE_CLASS(Dealer, SceneSingletonUI<Dealer>);
};
DEFINE_CLASS(Dealer, "Test.Dealer");

// Parameters are taken by value because the coroutine frame keeps them across the wait; a
// reference to the caller's temporary callback would dangle by the time the lock opens.
Routine CallAfter(Handle<SpinLock> lock, Callback<> callback) {
  co_await *lock;
  callback();
}

TEST_F(SceneLayer, ASingletonIsFoundWhileInactiveAndTheLastCreatedWins) {
  // A dormant object does not count as part of the scene, whereas the inactive object spawned next
  // does.
  SceneObject::CreateDormant("stored")->Add<Dealer>();
  EXPECT_FALSE(Dealer::Instance());
  EXPECT_TRUE(test::TakeError("MISSING SINGLETON: Test.Dealer"));

  const auto first = Spawn(R"(<Object active="false"/>)")->Add<Dealer>();
  EXPECT_EQ(Dealer::Instance(), first);
  first->Owner().SetActive(true);
  EXPECT_FALSE(test::Logged("Multiple"));

  const auto second = SceneObject::Create("second")->Add<Dealer>();
  EXPECT_TRUE(test::TakeError("WARNING: Multiple Singletons in Scene: Test.Dealer"));
  EXPECT_EQ(Dealer::Instance(), second);
  // Destroying the newer singleton hands the role back to the older one, which is still alive.
  second->DestroyNow();
  EXPECT_EQ(Dealer::Instance(), first);
}

TEST_F(SceneLayer, LookupsRememberAMissingComponentButNotAMissingObject) {
  const auto view = Spawn(R"(<Object><Object name="A"><Label text="a"/></Object></Object>)")->Add<UIScreenComponent>();
  EXPECT_FALSE(view->Get("B"));
  // The failed search for B was not cached, so the object is found once it exists, both by path
  // and by bare name.
  const auto late = SceneObject::Create("B", view->Get("A"));
  EXPECT_TRUE(view->Get("A/B") && view->Get("B"));

  EXPECT_FALSE(view->GetImage("B"));
  late->Add<Image>();
  // Still empty although the image now exists: GetImage remembers its earlier miss. The generic
  // Get on the next line looks again and finds it.
  EXPECT_FALSE(view->GetImage("B"));
  EXPECT_TRUE(view->Get<Image>("B"));
  EXPECT_EQ(view->Get<TextLabel>("A")->Text(), "a");
}

TEST_F(SceneLayer, BoundButtonsAreClearedWithTheComponent) {
  const Node panel = Spawn(R"(<Object><Canvas/><Object name="Go" size="100"><Button/></Object></Object>)");
  const auto view = panel->Add<UIScreenComponent>();
  view->BindButton("Go", Hear("go"));
  view->BindButton("Stop", Hear("stop"));
  EXPECT_TRUE(test::TakeError("BUTTON NOT FOUND: Stop"));
  person.Click("Go");
  // Destroying the component has to unbind the handler from the button, which itself lives on; the
  // second click is therefore not heard.
  view->DestroyNow();
  person.Click("Go");
  EXPECT_THAT(heard, ElementsAre("go"));
}

TEST_F(SceneLayer, ScreensFadeInTurnAndComeFromTemplates) {
  const Node home = Spawn(R"(<Object name="Home" active="false"><UIScreen/></Object>)");
  // Away exists just as a dormant template, so changing to it creates an instance, and leaving it
  // destroys that instance again. Home was placed in the scene and is merely deactivated.
  SceneObject::CreateDormant("Away")->Add<UIScreen>();
  ScreenManager::ChangeScreen("Home");
  ScreenManager::ChangeScreen("Nowhere");
  EXPECT_TRUE(test::TakeError("COULD NOT FIND UI SCREEN: Nowhere"));
  Settle();

  ScreenManager::ChangeScreen("Away");
  RunSeconds(0.2);
  // At 0.2 s the old screen is still fading out, so it must not have been switched off yet.
  EXPECT_TRUE(home->IsActive());
  Settle();
  EXPECT_FALSE(home->IsActive());
  EXPECT_TRUE(world.Find("Away"));

  ScreenManager::ChangeToPreviousScreen();
  Settle();
  EXPECT_FALSE(world.Find("Away"));
  EXPECT_TRUE(home->IsActive());
  EXPECT_EQ(home.Get<CanvasGroup>()->Alpha(), 1);
  EXPECT_EQ(home->LocalScale(), Vec3(1));
}

// The pop's two halves last half the animation each: it peaks at the middle and is back when the fade ends.
TEST_F(SceneLayer, AScreensPopLastsAsLongAsItsFade) {
  const Node screen = Spawn(R"(<Object name="Pop" active="false"><UIScreen/></Object>)");
  // With a length of 1 s the samples fall at 0.5 s (the peak of 1.1), at 0.75 s (on the way back,
  // with the fade unfinished) and at 1.05 s (both over).
  screen.Get<UIScreen>()->Show(true, true, 1.0f, 0);
  RunSeconds(0.5);
  EXPECT_NEAR(screen->LocalScale().x, 1.1f, 0.01f);
  RunSeconds(0.25);
  EXPECT_GT(screen->LocalScale().x, 1.02f);
  EXPECT_LT(screen.Get<CanvasGroup>()->Alpha(), 1);
  RunSeconds(0.3);
  EXPECT_EQ(screen->LocalScale(), Vec3(1));
  EXPECT_EQ(screen.Get<CanvasGroup>()->Alpha(), 1);
}

// Shown again halfway through its hide, or mid-pop, a screen ends shown, whole and at its own size.
TEST_F(SceneLayer, AScreenShownWhileItsHideFadesStaysShown) {
  const Node screen = Spawn(R"(<Object name="Again" active="false"><UIScreen/></Object>)");
  UIScreen& ui = *screen.Get<UIScreen>();
  ui.Show();
  Settle();
  for (const bool animated : {true, false}) {
    SCOPED_TRACE(animated);
    ui.Hide();
    RunSeconds(0.15);
    ui.Show(true, animated);
    // Waits past the moment at which the interrupted hide would have ended; if its completion
    // still ran, it would deactivate the screen here.
    Settle();
    EXPECT_TRUE(screen->IsActive());
    EXPECT_EQ(screen.Get<CanvasGroup>()->Alpha(), 1);
    EXPECT_EQ(screen->LocalScale(), Vec3(1));
  }
}

TEST_F(SceneLayer, LocksHoldRoutinesUntilTheyAreReleased) {
  const auto host = SceneObject::Create("host")->Add<UIScreenComponent>();
  SpinLockCounter seats;
  SpinLockTimer timer, stopped;
  // Two decrements are needed: after the first, the routine must still be waiting at 1.9 s.
  seats.SetCount(2);
  timer.WaitUntil(host, 2);
  stopped.WaitUntil(host, 60);
  host->StartRoutine(CallAfter(seats, Hear("seats")));
  host->StartRoutine(CallAfter(timer, Hear("timer")));
  host->StartRoutine(CallAfter(stopped, Hear("stopped")));

  seats.Decrement();
  RunSeconds(1.9);
  seats.Decrement();
  stopped.StopTimer();
  // Releasing a lock does not run the waiting routine inside the call; it resumes on a later
  // frame.
  EXPECT_THAT(heard, testing::IsEmpty());
  RunSeconds(0.2);
  // Seats and stopped were released at 1.9 s, while the timer runs out at 2 s, hence it comes
  // last.
  EXPECT_THAT(heard, ElementsAre("seats", "stopped", "timer"));
  EXPECT_FALSE(timer.WaitTimer || timer.Owner);
}

TEST_F(SceneLayer, ATimerMayGoBeforeItsTimeIsUp) {
  const auto host = SceneObject::Create("host")->Add<UIScreenComponent>();
  auto timer = std::make_unique<SpinLockTimer>();
  timer->WaitUntil(host, 1);
  // The handle is copied out first, because the field goes with the timer on the next line. The
  // host lives on past the full second, so a wait left running would outlast its timer.
  const RoutineHandle cycle = timer->WaitTimer;
  timer.reset();
  RunSeconds(1.1);
  EXPECT_FALSE(cycle.IsRunning());
}

TEST_F(SceneLayer, AnObjectShowsForTheLengthOfItsClip) {
  const auto host = SceneObject::Create("host")->Add<UIScreenComponent>();
  const Node bomb = Spawn(R"(<Object active="false">
    <Object><Animator><clip name="Idle" length="9"/><clip name="Blast" length="1.5"/></Animator></Object></Object>)");
  // The 1 picks the second clip, Blast, so the object stays active for 1.5 s and not for the 9 s
  // of Idle. The animator sits on a child of the inactive object.
  host->StartRoutine(SpinLockAnim::PlaySimpleAnimaTOR(bomb, 1));
  RunSeconds(1.4);
  EXPECT_TRUE(bomb->IsActive());
  RunSeconds(0.2);
  EXPECT_FALSE(bomb->IsActive());
}

}  // namespace
}  // namespace tilehaven::ui
