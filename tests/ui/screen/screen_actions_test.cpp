/*
 * Runs small state graphs whose actions open, show, hide, close and query screens, and checks what
 * comes back to the graph. Opening takes time, so a graph sits in its first state until the screen
 * has loaded and onComplete moves it on; button events then drive it further. Much of the file is
 * about ownership: which graph hears a screen, and what becomes of the screen when that graph
 * stops or is destroyed. The last tests look at how actions are generated from a screen class and
 * how outputs are written.
 */
#include "ui/screen/screen_actions.h"

#include "engine/input/input.h"
#include "fixtures/ui/ui_test.h"
#include "ui/dialogs/generic_info_screen.h"
#include "ui/dialogs/prompt_yes_no_screen.h"

namespace tilehaven::ui {
namespace {

using ScreenActions = test::UiTest;
using Prompt = PromptYesNoScreenController;

// Being in Asking proves that the open completed, since onComplete is the one way there. The yes
// button then writes true to answer and sends the event that leads to Yes.
constexpr const char* ASK = R"(<Bool name="answer"/>
  <State name="Opening">
    <OpenPromptYesNoScreen localizedMessage="Again?" playerYesNoInput="$answer" onComplete="->Asking" onYes="yes"/>
  </State>
  <State name="Asking"><On event="yes" go="Yes"/></State>
  <State name="Yes"/>)";

TEST_F(ScreenActions, AClickReachesTheGraphThatOpenedTheScreenLast) {
  const test::TestGraph first(ASK);
  EXPECT_EQ(first.State(), "Opening");
  WaitFor<Prompt>();
  const test::TestGraph second(ASK);
  // No wait is needed: the screen is already live, so the second open completes at once and takes
  // over its buttons.
  EXPECT_EQ(second.State(), "Asking");
  person.Click("[Yes Btn]");
  EXPECT_EQ(first.State(), "Asking");
  // The first graph hears nothing any more, neither as an event nor as a written variable.
  EXPECT_FALSE(first.Get<bool>("answer"));
  EXPECT_EQ(second.State(), "Yes");
  EXPECT_TRUE(second.Get<bool>("answer"));
}

// As when the scene changes between the open and the end of its load: nothing would hear the screen's buttons.
TEST_F(ScreenActions, NothingIsBuiltForAGraphThatHasGoneOrStoppedByTheLoad) {
  // The owner goes in the same statement that starts the open, before the load can finish.
  test::TestGraph(ASK).owner->DestroyNow();
  Settle();
  EXPECT_FALSE(Prompt::Current());
  const test::TestGraph stopped(ASK);
  stopped.graph->Stop();
  RunFrames(3);
  EXPECT_FALSE(Prompt::Current());

  // A control case: after two abandoned opens, an ordinary one must still build its screen and
  // hear it.
  const test::TestGraph running(ASK);
  WaitFor<Prompt>();
  person.Click("[Yes Btn]");
  EXPECT_EQ(running.State(), "Yes");
}

TEST_F(ScreenActions, AScreenClosesWhenTheGraphThatHearsItStops) {
  const test::TestGraph first(ASK);
  WaitFor<Prompt>();
  first.graph->Stop();
  Settle();
  EXPECT_FALSE(Prompt::Current());

  // A graph that has taken the screen over keeps it.
  const test::TestGraph second(ASK);
  WaitFor<Prompt>();
  const test::TestGraph third(ASK);
  // The third graph has taken the screen over, so stopping the second must not close it.
  second.graph->Stop();
  Settle();
  ASSERT_TRUE(Prompt::Current());
  person.Click("[Yes Btn]");
  EXPECT_EQ(third.State(), "Yes");
}

// A screen that outlasts a change of scene, as the queue does, waits for the next scene's graph.
TEST_F(ScreenActions, AScreenOutlivesAGraphThatIsGone) {
  const test::TestGraph graph(ASK);
  const Handle<Prompt> prompt = WaitFor<Prompt>();
  // Without this the screen would not outlast the scene change being imitated. Its graph is then
  // destroyed, yet the button must still close it with nobody listening.
  prompt->Owner().KeepAcrossScenes();
  graph.owner->DestroyNow();
  Settle();
  ASSERT_TRUE(Prompt::Current());
  person.Click("[Yes Btn]");
  Settle();
  EXPECT_FALSE(Prompt::Current());
}

TEST_F(ScreenActions, TheOtherFiveWorkOnTheLiveScreenAndDoNothingWithout) {
  // Runs the given actions first and the two queries after them in the same state, so the queries
  // see their effect. Returns the name of the screen's state, or "none" if there is no screen, and
  // checks on the way that a child is found exactly when a screen exists.
  const auto stateAfter = [](std::string_view action) {
    const test::TestGraph graph(Format(R"(<Bool name="exists"/><Enum name="state"/><SceneObject name="child"/>
      <State name="A">{0}
        <Nimbra.Tilehaven.UI.GetPromptYesNoScreenState screenExist="$exists" screenState="$state"/>
        <GetPromptYesNoScreenChild childName="[No Btn]" result="$child"/>
      </State>)",
                                       action));
    EXPECT_EQ(bool(graph.Get<Handle<engine::SceneObject>>("child")), graph.Get<bool>("exists"));
    return graph.Get<bool>("exists") ? graph.Get<engine::EnumValue>("state").name : "none";
  };
  EXPECT_EQ(stateAfter("<ShowPromptYesNoScreen/><HidePromptYesNoScreen/><ClosePromptYesNoScreen/>"), "none");
  Open<Prompt>();
  EXPECT_EQ(stateAfter(R"(<HidePromptYesNoScreen immediately="true"/>)"), "Disappeared");
  EXPECT_EQ(stateAfter("<ShowPromptYesNoScreen/>"), "Appearing");
  // Show cannot revive a screen that is closing: it stays in Disappearing and is gone after
  // Settle.
  EXPECT_EQ(stateAfter("<ClosePromptYesNoScreen/><ShowPromptYesNoScreen/>"), "Disappearing");
  Settle();
  EXPECT_EQ(stateAfter(""), "none");
}

TEST_F(ScreenActions, TheTemplatesOwnOpenTakesTheOptionsOnClose) {
  // This open action is generated, and both closeOnEscape and onClose must take effect: Escape
  // closes the screen, and the close sends the event that moves the graph to Closed.
  const test::TestGraph graph(R"(<State name="Opening">
      <OpenGenericInfoScreen closeOnEscape="true" onComplete="->Open" onClose="closed"/>
    </State>
    <State name="Open"><On event="closed" go="Closed"/></State><State name="Closed"/>)");
  WaitFor<GenericInfoScreenController>();
  EXPECT_EQ(graph.State(), "Open");
  person.PressKey(engine::Key::Escape);
  Settle();
  EXPECT_FALSE(GenericInfoScreenController::Current());
  EXPECT_EQ(graph.State(), "Closed");
}

// Has no onClose, so the open action generated for it must not offer that parameter.
struct BareScreenOption {};

class BareScreenController final : public Screen<BareScreenController, BareScreenOption> {
  DECLARE_CLASS(BareScreenController, Screen);
  static constexpr std::string_view TEMPLATE_NAME = "bare";
};

// Shares its action names with the class above once the Controller ending is dropped, which makes
// registering both a clash.
class BareScreen final : public Screen<BareScreen, BareScreenOption> {
  DECLARE_CLASS(BareScreen, Screen);
  static constexpr std::string_view TEMPLATE_NAME = "bare";
};

DEFINE_CLASS(BareScreenController, "Test.Bare.BareScreenController");
DEFINE_CLASS(BareScreen, "Test.Bare.BareScreen");

TEST_F(ScreenActions, TheTemplatesOwnOpenIsNamedAfterTheScreenAndTakesOnlyWhatTheOptionHolds) {
  const auto parametersOf = [this](std::string_view action) {
    std::vector<std::string_view> names;
    for (const Field& field : registries.actions.Find(action)->Fields()) names.push_back(field.name);
    return names;
  };
  using testing::ElementsAre;
  EXPECT_THAT(parametersOf("Nimbra.Tilehaven.UI.OpenGenericInfoScreen"),
              ElementsAre("templateName", "forceReopen", "closeOnEscape", "onComplete", "onClose"));
  AddScreen<BareScreenController>(registries);
  // The class name Test.Bare.BareScreenController keeps its prefix, loses Controller and gains the
  // verb: Test.Bare.OpenBareScreen.
  EXPECT_THAT(parametersOf("Test.Bare.OpenBareScreen"),
              ElementsAre("templateName", "forceReopen", "closeOnEscape", "onComplete"));
  EXPECT_TRUE(registries.actions.Find("Test.Bare.CloseBareScreen"));
  // A second set of actions under the same names is refused with an exception.
  EXPECT_THROW(AddScreen<BareScreen>(registries), Error);
}

TEST_F(ScreenActions, OutputsAreConvertedAndWrittenBeforeTheEvent) {
  const engine::IntParam lowHalf;
  const engine::StringParam digits, name;
  // Each argument is converted to the type of its output: a number to an int or to digits, an enum
  // to its name. The event callback reads name, so it hears "Appeared" just when the outputs are
  // written before it runs.
  const Callback<int64_t, int64_t, UIScreenState> callback =
      OutputWriter({NO_OWNER, [&] { heard.push_back(name.Get()); }}, lowHalf, digits, name);
  // 0x1'0000'0007 does not fit an int, and its lower 32 bits are 7. The second value is also
  // beyond 32 bits but survives whole as text.
  callback(0x1'0000'0007, 5'000'000'000, UIScreenState::Appeared);
  EXPECT_EQ(lowHalf.Get(), 7);
  EXPECT_EQ(digits.Get(), "5000000000");
  EXPECT_THAT(heard, testing::ElementsAre("Appeared"));
}

}  // namespace
}  // namespace tilehaven::ui
