/*
 * Tests the life of a screen from its template to its destruction: lookup of children, hooks,
 * transitions, shared and forced opens, and the stack that decides who gets the Escape key.
 * Opening is asynchronous, so tests either wait through Open or WaitFor, or look at the gap before
 * the load on purpose. A probe screen takes its transition and callbacks from its option, and its
 * hooks land in the fixture's list, where their exact order is compared. Many tests clear that
 * list after the opening so that just the later hooks count.
 */
#include <functional>

#include "engine/input/input.h"
#include "fixtures/ui/ui_test.h"
#include "ui/screen/screen_stack.h"
#include "ui/screen/transitions.h"

namespace tilehaven::ui {
namespace {

using namespace engine;
using enum UIScreenState;
using testing::ElementsAre;

// Comes and goes as its option says, and reports each hook.
struct ProbeOption {
  TransitionStyle style = TransitionStyle::Fade();
  bool slides = false;
  Callback<std::string> onHook;
  Callback<> onFill;
};

// Overrides the hooks so that each one reports its name, and lets the option choose the
// transition, so one class covers the fading, dialog and sliding variants.
class ProbeScreenController final : public Screen<ProbeScreenController, ProbeOption> {
  DECLARE_CLASS(ProbeScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "probe";
  using Screen::CreateFromTemplate;
  using Screen::GetTemplate;

  // Public so that a test can reset it and count from a known moment.
  int slowUpdates = 0;

 private:
  // Runs for an open that reuses a live screen too, so a test can tell which option was applied.
  void Fill() override { option.onFill(); }
  void Bind() override { CloseOn("[Close Btn]"); }
  void SlowUpdate() override { ++slowUpdates; }
  TransitionStyle Transition() const override { return option.style; }
  void OnScreenAppearing() override { option.onHook("appearing"); }
  void OnScreenAppeared() override { option.onHook("appeared"); }
  void OnScreenClosing() override { option.onHook("closing"); }
  void OnScreenDisappeared() override { option.onHook("disappeared"); }
  void OnScreenClosed() override { option.onHook("closed"); }

  template <class Move>
  Handle<ScreenTransitionGroup> Slide() {
    const auto group = ScreenTransitionGroup::Create(Owner(), 0.3f);
    // Both directions move the container by the same 80 units. If a move were cut short and not
    // restored, the container would be left away from its resting place.
    group->Add<Move>(Child("[Screen Container]"))->delta = {0, 80, 0};
    return group;
  }
  Handle<ScreenTransitionGroup> GenerateOpenningTransition() override {
    return option.slides ? Slide<MoveInTransition>() : Base::GenerateOpenningTransition();
  }
  Handle<ScreenTransitionGroup> GenerateClosingTransition() override {
    return option.slides ? Slide<MoveOutTransition>() : Base::GenerateClosingTransition();
  }
};

DEFINE_CLASS(ProbeScreenController, "Test.ProbeScreenController");

using Probe = ProbeScreenController;

// Reports nothing of its own: the template tells its graph of every close.
struct TellingOption {
  Callback<> onClose;
};

// Overrides no hook, so a call of onClose can come only from the base template. It shares the
// probe's template file.
class TellingScreenController final : public Screen<TellingScreenController, TellingOption> {
  DECLARE_CLASS(TellingScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "probe";

 private:
  void Bind() override { CloseOn("[Close Btn]"); }
};

DEFINE_CLASS(TellingScreenController, "Test.TellingScreenController");

class Screens : public test::UiTest {
 protected:
  // The template holds one case for each lookup rule: two children with the same name, a row to be
  // parked as a template, a sketch to be dropped, and a nested view whose children belong to that
  // view. The container's position of (0, 30) is the resting place checked after transitions.
  Screens() {
    registries.components.Add<Probe>();
    registries.components.Add<TellingScreenController>();
    catalog.AddFile("probe.xml", R"(<Template extends="theme/screen">
      <Object name="[Screen Container]" position="0 30" size="600">
        <Include template="theme/close_button"/>
        <Object name="[Twin]" tag="First"/><Object name="[Twin]" tag="Last"/>
        <Object name="Row" tag="Lookup Template" position="5 5"><Object name="[In Row]"/></Object>
        <Object name="Sketch" tag="Lookup Ignored"><Object name="[In Sketch]"/></Object>
        <Object name="[Nested]"><UIScreenController UseScreenStack="false"/><Object name="[In Nested]"/></Object>
      </Object>
    </Template>)");
  }

  // A bare controller with no option or template, for tests that care just about sort order and
  // Escape.
  Handle<UIScreenController> Plain(int order) {
    return Spawn(Format(R"(<Object><Canvas order="{0}"/><UIScreenController/></Object>)", order))
        ->Get<UIScreenController>();
  }

  const Callback<std::string> onHook = {NO_OWNER, [this](const std::string& hook) { heard.push_back(hook); }};
};

TEST_F(Screens, TheLookupStopsAtNestedViewsParksTemplatesAndDropsWhatIsIgnored) {
  const auto screen = Open<Probe>();
  // Of two children with the same name the later one wins, and the clash is logged once.
  EXPECT_EQ(screen->Child("[Twin]")->Tag(), "Last");
  EXPECT_EQ(test::CountLogged("Duplicate child [Twin]. Only the last child is cached"), 1);
  for (const char* name : {"[In Row]", "[In Sketch]", "[In Nested]", "Scrim"})
    EXPECT_FALSE(screen->Child(name)) << name;
  EXPECT_FALSE(screen->Owner().FindDescendant("Sketch"));

  const Node stored = screen->GetTemplate("Row");
  EXPECT_FALSE(stored->IsActive());
  // The row was written under the container at (5, 5); parking moves it directly under the screen,
  // resets its position and deactivates it.
  EXPECT_EQ(stored->Parent().Get(), &screen->Owner());
  EXPECT_EQ(stored->LocalPosition(), Vec3(0));
  const Node copy = screen->CreateFromTemplate("Row", "[Twin]");
  EXPECT_TRUE(copy->IsActiveInScene());
  // The copy does not inherit the tag that marks the row as a template.
  EXPECT_EQ(copy->Tag(), "Untagged");
  EXPECT_EQ(copy->Parent()->Name(), "[Twin]");
  EXPECT_FALSE(screen->CreateFromTemplate("Column"));
  EXPECT_TRUE(test::TakeError("The template name Column cannot be found"));

  // The child that the outer screen could not find is reachable through the nested controller.
  const test::TestGraph graph(R"(<SceneObject name="found"/><State name="A">
    <GetViewControllerChild sceneObject="[Nested]" childName="[In Nested]" result="$found"/></State>)");
  EXPECT_EQ(graph.Get<Handle<SceneObject>>("found")->Name(), "[In Nested]");
}

TEST_F(Screens, SlowUpdatesDropTheRemainderAndCanBeAskedFor) {
  const auto screen = Open<Probe>();
  // An eighth of a second is exact in binary, so eight frames make precisely one second and the
  // counts cannot drift.
  frameSeconds = 0.125;
  screen->slowUpdates = 0;
  screen->RequestSlowUpdate();
  RunFrames();
  // The request brings one update on the next frame without waiting for the interval; the second
  // that follows adds two more.
  EXPECT_EQ(screen->slowUpdates, 1);
  RunFrames(8);
  EXPECT_EQ(screen->slowUpdates, 3);
  // A rate of zero switches slow updates off, including one that has been asked for.
  screen->slowUpdateRate = 0;
  screen->RequestSlowUpdate();
  RunFrames(8);
  EXPECT_EQ(screen->slowUpdates, 3);
}

TEST_F(Screens, LivesFromItsFadeInToItsDestruction) {
  // Needed for the state change to be logged; the next check relies on that line.
  const test::TestGraph verbose(R"(<State name="A"><ToggleUIScreenVerbose verbose="true"/></State>)");
  const auto screen = Open<Probe>({.onHook = onHook});
  EXPECT_TRUE(test::Logged("Screen probe(ProbeScreenController) goes into state Appeared"));
  const auto closed = screen->WaitUntilClosedAsync();
  person.Click("[Close Btn]");
  // A show after the close has begun must be ignored, or the screen would come back.
  screen->Show();
  RunSeconds(0.25);
  EXPECT_EQ(screen->State(), Disappearing);
  // Half a second is not over yet: the button is still drawn but no longer takes clicks, and
  // whoever awaits the close is not released.
  EXPECT_TRUE(person.Sees("[Close Btn]"));
  EXPECT_FALSE(person.CanClick("[Close Btn]"));
  EXPECT_FALSE(*closed.done);

  RunSeconds(0.3);
  EXPECT_THAT(heard, ElementsAre("appearing", "appeared", "closing", "disappeared", "closed"));
  EXPECT_TRUE(*closed.done);
  EXPECT_FALSE(Probe::Current());
  EXPECT_FALSE(UIScreenStack::Top());
}

TEST_F(Screens, ACloseWhileHiddenOrHidingIsNotReportedAsClosing) {
  for (const bool hiddenAlready : {true, false}) {
    const auto screen = Open<Probe>({.onHook = onHook});
    heard.clear();
    // With true the screen is already hidden when Close arrives, with false it is still on its way
    // out. In both cases the closing hook is skipped, since the user is no longer looking at a
    // shown screen.
    screen->Hide(hiddenAlready);
    screen->Close();
    // Closing twice must not repeat any hook.
    screen->Close();
    Settle();
    EXPECT_THAT(heard, ElementsAre("disappeared", "closed"));
    EXPECT_FALSE(screen);
  }
}

TEST_F(Screens, AHookThatClosesTheScreenWinsOverTheShowThatRanIt) {
  // The close comes from inside the show's own hook, so the show has to notice it on return and
  // give up: "appeared" is missing from the list below. Current must already be set when this hook
  // runs.
  Probe::Open({.onHook = {NO_OWNER, [this](const std::string& hook) {
                            heard.push_back(hook);
                            if (hook == "appearing") Probe::Current()->Close();
                          }}});
  Settle();
  EXPECT_THAT(heard, ElementsAre("appearing", "closing", "disappeared", "closed"));
  EXPECT_FALSE(Probe::Current());
}

TEST_F(Screens, TheLastShowOrHideWinsAndAShownScreenIsInItsPlace) {
  // Small letters are animated, capitals immediate; a dot is a few frames, and a dash a whole transition.
  const std::string scripts[] = {"h-S", "h.S", "hS", "h.s", "hs", "h-s", "h-s-h-s", "h-sS", "h.HS", "h-s.h", "h-s.H"};
  // The three variants animate different properties, so what an interrupted transition leaves
  // behind would show in the alpha, the scale or the position.
  for (const ProbeOption& option : {ProbeOption{}, {.style = TransitionStyle::Dialog()}, {.slides = true}}) {
    for (const std::string& script : scripts) {
      SCOPED_TRACE(script + (option.slides ? " sliding" : Format(" in {0} s", option.style.seconds)));
      const auto screen = Open<Probe>(option);
      for (const char step : script) {
        if (step == 's' || step == 'S') screen->Show(step == 'S');
        if (step == 'h' || step == 'H') screen->Hide(step == 'H');
        if (step == '.') RunFrames(5);
        if (step == '-') Settle();
      }
      Settle();
      const bool shown = std::tolower(script.back()) == 's';
      EXPECT_EQ(screen->State(), shown ? Appeared : Disappeared);
      if (shown) {
        EXPECT_EQ(screen->canvasGroup->Alpha(), 1);
        EXPECT_EQ(screen->Child("[Screen Container]")->LocalScale(), Vec3(1));
        EXPECT_EQ(screen->Child("[Screen Container]")->AnchoredPosition(), Vec3(0, 30, 0));
      }
      // Clears the way for the next script, whose Open would otherwise reuse this instance.
      screen->CloseImmediately();
      RunFrames();
    }
  }
}

TEST_F(Screens, EveryWayOfClosingIsTold) {
  using Telling = TellingScreenController;
  // The fixture is passed in as an argument because these functions are built as plain values and
  // need its simulated person.
  const std::pair<const char*, std::function<void(test::UiTest&, Telling&)>> ways[] = {
      {"its button", [](test::UiTest& test, Telling&) { test.person.Click("[Close Btn]"); }},
      {"escape",
       [](test::UiTest& test, Telling& screen) {
         screen.closeOnEscape = true;
         test.person.PressKey(Key::Escape);
       }},
      {"a forced open", [](test::UiTest&, Telling&) { Telling::Open({}, true); }},
      {"a close from code", [](test::UiTest&, Telling& screen) { screen.Close(); }},
  };
  for (const auto& [way, close] : ways) {
    heard.clear();
    // The handle refers to this one instance, so it also turns empty when a forced open replaces
    // the screen.
    const auto screen = Open<Telling>({.onClose = Hear("told")});
    close(*this, *screen);
    Settle();
    EXPECT_THAT(heard, ElementsAre("told")) << way;
    EXPECT_FALSE(screen) << way;
    // A forced open leaves a new screen behind. Its option is empty, so closing it adds nothing to
    // the list, and the next way starts without a live screen.
    if (const auto fresh = Telling::Current()) fresh->CloseImmediately();
    Settle();
  }
}

TEST_F(Screens, OneEscapeClosesOneScreenWhicheverRunsFirst) {
  // The upper screen is created first. If it ran first and left the stack at once, the lower one
  // would become the top while the same key press still counted.
  const auto upper = Plain(20);
  const auto lower = Plain(10);
  upper->closeOnEscape = lower->closeOnEscape = true;
  person.PressKey(Key::Escape);
  Settle();
  EXPECT_FALSE(upper);
  EXPECT_TRUE(lower);
}

TEST_F(Screens, EscapeTwiceClosesTheTopAndThenTheOneUnderIt) {
  const auto lower = Plain(10);
  const auto upper = Open<Probe>();
  lower->closeOnEscape = upper->closeOnEscape = true;
  person.PressKey(Key::Escape);
  ASSERT_TRUE(upper->Closing());
  person.PressKey(Key::Escape);
  // The first screen is still in its transition, yet the second press goes to the one beneath. A
  // plain screen may be gone already, hence the test for an empty handle.
  EXPECT_TRUE(!lower || lower->Closing());
  Settle();
  EXPECT_FALSE(upper);
  EXPECT_FALSE(lower);
}

TEST_F(Screens, OpensShareOneInstanceUnlessForced) {
  const auto opened = [this](const char* text) { return ScreenOpened(NO_OWNER, [=, this](auto) { Hear(text)(); }); };
  // Neither open has a screen to use yet, so both wait for the same load. Both callbacks are told,
  // in order, but just the later option is filled in.
  Probe::Open({.onFill = Hear("first filled")}, false, opened("first"));
  Probe::Open({.onFill = Hear("second filled")}, false, opened("second"));
  EXPECT_FALSE(Probe::Current());
  const auto screen = WaitFor<Probe>();
  EXPECT_THAT(heard, ElementsAre("first", "second", "second filled"));
  EXPECT_EQ(world.FindAll<Probe>().size(), 1u);

  heard.clear();
  screen->Hide(true);
  Probe::Open({.onFill = Hear("filled")}, false, opened("live"));
  EXPECT_THAT(heard, ElementsAre("filled", "live"));
  // Opening a live screen refills it and reports at once, but does not show it again if it was
  // hidden.
  EXPECT_EQ(screen->State(), Disappeared);

  Probe::Open({}, true);
  // A forced open gives up the old instance immediately, and the new one follows after its load.
  EXPECT_FALSE(Probe::Current());
  const auto fresh = WaitFor<Probe>();
  EXPECT_FALSE(screen);

  // Added without going through Open while another instance is live: the newcomer removes itself
  // and the current one stays. It has no children, so its missing button is an expected error.
  const auto intruder = Spawn("<Object><ProbeScreenController/></Object>");
  test::AllowErrors("[Close Btn] is missing");
  RunFrames();
  EXPECT_FALSE(intruder);
  EXPECT_EQ(Probe::Current(), fresh);
}

TEST_F(Screens, AMissingTemplateIsLoggedAndOpensNothing) {
  // The callback must not run when nothing was opened; if it does, the test fails on the spot.
  Probe::Open("nowhere", {}, false, {NO_OWNER, [](auto) { ADD_FAILURE(); }});
  Settle();
  EXPECT_TRUE(test::TakeError("no template has the address \"nowhere\""));
  EXPECT_TRUE(test::TakeError("Cannot load ProbeScreen from catalog bundle nowhere"));
  EXPECT_FALSE(Probe::CreateScreenFromResource(Probe::Class(), "nowhere"));
  EXPECT_TRUE(test::TakeError("Cannot find screen template at nowhere"));
  EXPECT_FALSE(Probe::Current());
}

struct StrayOption {};

class StrayScreenController final : public Screen<StrayScreenController, StrayOption> {
  DECLARE_CLASS(StrayScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "stray";
};

// Defining the class does not register it, which is the situation the next test needs.
DEFINE_CLASS(StrayScreenController, "Test.StrayScreenController");

TEST_F(Screens, AClassThatWasNeverRegisteredIsNamedWhenItsTemplateFails) {
  catalog.AddFile("stray.xml", R"(<Template extends="theme/screen"><StrayScreenController/></Template>)");
  StrayScreenController::Open();
  Settle();
  EXPECT_TRUE(test::TakeError("no class Test.StrayScreenController is registered: is its Register called?"));
  EXPECT_TRUE(test::TakeError("Cannot load StrayScreen from catalog bundle stray"));
  EXPECT_FALSE(StrayScreenController::Current());

  // Registering it afterwards is enough: the failed load was not remembered.
  registries.components.Add<StrayScreenController>();
  EXPECT_TRUE(Open<StrayScreenController>());
}

TEST_F(Screens, OneMadeFromAResourceGetsItsClassAndJoinsTheStack) {
  EXPECT_FALSE(UIScreenController::CreateScreenFromResource(Probe::Class(), "nowhere"));
  EXPECT_TRUE(test::TakeError("Cannot find screen template at nowhere"));

  const auto screen = UIScreenController::CreateScreenFromResource(Probe::Class(), "probe");
  EXPECT_EQ(screen.As<Probe>(), Probe::Current());
  // The canvas goes dark just because the screen is on the stack, which shows that this way of
  // creating it joins it as well.
  UIScreenStack::ShowScreenControllers(false);
  EXPECT_FALSE(screen->canvas->IsEnabled());
}

TEST_F(Screens, OneThatFailsToFillCanStillBeClosed) {
  // The exception from Fill is caught and logged, and the close button must work all the same, or
  // the user would be stuck on a broken screen.
  Open<Probe>({.onFill = {NO_OWNER, [] { throw Error("no such lobby"); }}});
  EXPECT_TRUE(test::TakeError("no such lobby"));
  person.Click("[Close Btn]");
  Settle();
  EXPECT_FALSE(Probe::Current());
}

TEST_F(Screens, AChangeOfSceneTakesScreensInMidTransitionWithoutTheirHooks) {
  // Closed straight away, so the scene change below falls into its dialog transition.
  Open<Probe>({.style = TransitionStyle::Dialog(), .onHook = onHook})->Close();
  for (const int order : {5, 900, 20}) Plain(order);
  RunFrames(3);
  heard.clear();
  world.ReplaceScene("Next", {});
  Settle();
  EXPECT_THAT(heard, testing::IsEmpty());
  // Destroyed screens must also leave the stack; a stale entry with the order 900 would hide the
  // screen opened next.
  EXPECT_FALSE(UIScreenStack::Top());
  EXPECT_EQ(Open<Probe>(), UIScreenStack::Top().As<Probe>());
}

TEST_F(Screens, TheTopIsTheHighestAndThenTheNewestWhicheverLeaves) {
  std::vector<Handle<UIScreenController>> screens;
  // Orders 15, 20 and 40 occur twice, so ties arise and the higher instance id, the newer screen,
  // has to win.
  for (const int order : {10, 20, 15, 20, 3, 40, 7, 15, 40, 1, 22}) screens.push_back(Plain(order));
  const auto rank = [](const auto& screen) { return std::pair(screen->SortOrder(), screen->InstanceId()); };
  for (size_t turn = 0; !screens.empty(); ++turn) {
    EXPECT_EQ(UIScreenStack::Top(), std::ranges::max(screens, {}, rank));
    // The step of five takes screens from changing places: index 0 of eleven, then 5 of ten, then
    // 10 % 9 = 1 of nine, which removes the orders 10, 7 and 15. Both the top and screens below it
    // leave in this way.
    const auto leaving = screens.begin() + turn * 5 % screens.size();
    (*leaving)->Owner().DestroyNow();
    screens.erase(leaving);
  }
  // Popping an empty stack yields an empty handle and a log line, not an exception.
  EXPECT_FALSE(UIScreenStack::Pop());
  EXPECT_TRUE(test::Logged("Cannot pop the UIScreenlist as it is already empty"));
}

TEST_F(Screens, EscapeReachesOnlyTheTopEvenWhenAnotherIsRaisedAboveIt) {
  const auto lower = Plain(10);
  const auto upper = Plain(20);
  lower->closeOnEscape = true;
  // Raising the order to 21 does not make this the receiver of the key. The press still goes to
  // the upper screen, which ignores it, and it is not passed on.
  lower->SetSortOrder(21);
  person.PressKey(Key::Escape);
  EXPECT_TRUE(lower && upper);
  upper->closeOnEscape = true;
  person.PressKey(Key::Escape);
  EXPECT_TRUE(lower && !upper);
  person.PressKey(Key::Escape);
  EXPECT_FALSE(lower);
}

TEST_F(Screens, AGroupWithoutATimerEndsWithItsLastMember) {
  const auto object = Spawn("<Object/>");
  // The negative length means no timer, so the group lives for as long as it has members.
  const auto group = ScreenTransitionGroup::Create(*object, -1);
  group->OnClose(Hear("ended"));
  const auto zoom = group->Add<ZoomOutTransition>(object);
  zoom->SetDuration(5);
  RunSeconds(1);
  EXPECT_TRUE(group);
  // Only about one of the five seconds has passed, yet the zoom leaves its final scale of 0 behind
  // when it is destroyed.
  zoom->Destroy();
  RunFrames(2);
  EXPECT_EQ(object->LocalScale(), Vec3(0));
  EXPECT_THAT(heard, ElementsAre("ended"));
}

TEST_F(Screens, AStaggeredMoveStartsEachChildADelayLater) {
  const auto object = Spawn("<Object><Object/><Object/><Object/><Object/></Object>");
  ScreenTransitionGroup::Create(*object, 1)->Add<StaggeredMoveInTransition>(object)->fromLeft = true;
  RunSeconds(0.25);
  // Each child starts one delay after the one before it. At 0.25 s the third is moving and the
  // fourth still waits at the left edge, so the delay lies between about 0.083 and 0.125 s.
  EXPECT_GT(object->ChildAt(2).AnchoredPosition().x, -1920);
  EXPECT_EQ(object->ChildAt(3).AnchoredPosition().x, -1920);
  RunSeconds(0.4);
  // At 0.65 s the first child has arrived while the second, one delay behind, is still short of
  // its place.
  EXPECT_EQ(object->ChildAt(0).AnchoredPosition().x, 0);
  EXPECT_NE(object->ChildAt(1).AnchoredPosition().x, 0);
}

}  // namespace
}  // namespace tilehaven::ui
