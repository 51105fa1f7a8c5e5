/*
 * Drives the dialogs with clicks, keys and typing, and checks what they show and what they report.
 * Reports arrive in two ways: callbacks made by Hear put their word in the fixture's heard list,
 * while dialogs opened from a TestGraph move that graph to another state. Tests that open a dialog
 * from a graph wait for its screen before they touch it. The last tests lay out dialogs in several
 * languages and a page of themed controls, mostly for screenshots.
 */
#include "engine/canvas/controls/page_view.h"
#include "engine/canvas/controls/toggle.h"
#include "fixtures/ui/ui_test.h"
#include "ui/dialogs/generic_info_screen.h"
#include "ui/dialogs/info_panel_screen.h"
#include "ui/dialogs/notification_screen.h"
#include "ui/dialogs/pointer_screen.h"
#include "ui/dialogs/prompt_feedback_screen.h"
#include "ui/dialogs/prompt_rating_screen.h"
#include "ui/dialogs/prompt_thank_you_screen.h"
#include "ui/dialogs/prompt_yes_no_screen.h"
#include "ui/dialogs/reconnecting_screen.h"

namespace tilehaven::ui {
namespace {

using namespace engine;
using services::Localizable;
using testing::ElementsAre;
using Confirm = NotificationScreenController;

class Dialogs : public test::UiTest {
 protected:
  // Each callback leaves its own word, so the heard list shows which of them ran and in what
  // order. The labels are left out, so the dialog falls back on its defaults.
  NotificationScreenOption ThreeButtons() {
    return {.showAcceptBtn = true,
            .onAccept = Hear("accept"),
            .showAcceptOtherBtn = true,
            .onAcceptOther = Hear("other"),
            .showCancelBtn = true,
            .onCancel = Hear("cancel")};
  }

  // Opens a screen, takes its picture and closes it at once. The frames after the close let it go
  // before the next screen is portrayed.
  template <class Screen>
  void Portray(const std::string& name, Screen::Option option = {}) {
    const Handle<Screen> screen = Open<Screen>(std::move(option));
    // Drops the "loc_" prefix: "confirm" under "loc_en" gives "confirm_en".
    Screenshot(name + "_" + Localizable::Language().substr(4));
    screen->CloseImmediately();
    RunFrames();
  }
};

// onCancel acts as the closing notice: it follows onAccept and onAcceptOther, and the Cancel
// button alone runs it once, not twice.
TEST_F(Dialogs, EveryButtonOfTheConfirmDialogEndsInOnCancel) {
  using Heard = std::vector<std::string>;
  // The element type is deduced from the first entry, which is why only that one is spelled out as
  // a pair.
  for (const auto& [button, expected] : {std::pair{"[Ok btn]", Heard{"accept", "cancel"}},
                                         {"[Ok Other btn]", {"other", "cancel"}},
                                         {"[Cancel btn]", {"cancel"}}}) {
    Open<Confirm>(ThreeButtons());
    person.Click(button);
    Settle();
    // Empties the list as it is compared, so each button starts with nothing heard.
    EXPECT_EQ(std::exchange(heard, {}), expected);
    EXPECT_FALSE(Confirm::Current());
  }
}

// Opening again while the dialog is up swaps the whole option; nothing of the old one is merged
// in.
TEST_F(Dialogs, ASecondOpenReplacesTheConfirmDialogsOptionAndAForcedOneCancelsIt) {
  Open<Confirm>(ThreeButtons());
  // These are the default labels, joined: "Ok", "Got It" and "Cancel".
  EXPECT_EQ(TextOf("[Ok label]") + TextOf("[Ok Other label]") + TextOf("[Cancel label]"), "OkGot ItCancel");
  // Leaves out showCancelBtn, so the button that the first option showed has to disappear.
  Confirm::Open({.title = "Two", .showAcceptBtn = true, .acceptBtnLabel = "Go", .onCancel = Hear("two cancelled")});
  EXPECT_EQ(TextOf("[Title]") + TextOf("[Ok label]"), "TwoGo");
  EXPECT_FALSE(person.Sees("[Cancel btn]"));
  // The forced open cancels the option then in place. The first option was merely replaced, so its
  // "cancel" is not in the list.
  Confirm::Open({}, true);
  EXPECT_THAT(heard, ElementsAre("two cancelled"));
}

TEST_F(Dialogs, TheStatusDialogsIgnoreEscapeAndLeadOut) {
  // The maintenance dialog leads to this scene, so the catalog must hold it before the button is
  // clicked.
  catalog.AddFile("splash.xml", R"(<Scene address="Splash Scene"/>)");
  Confirm::OpenServerMaintenanceScreen();
  WaitFor<Confirm>();
  // Pressed before the click: a dialog that closed on Escape would leave no button to press.
  person.PressKey(Key::Escape);
  person.Click("[Ok btn]");
  Settle();
  EXPECT_EQ(world.SceneName(), "Splash Scene");

  // Under this language code the message is still expected in English.
  SetLanguage("loc_unknown");
  Confirm::OpenUnauthorizedScreen();
  WaitFor<Confirm>();
  EXPECT_EQ(TextOf("[Message]"), "Unable to Authenticate.");
  person.Click("[Ok btn]");
  EXPECT_TRUE(world.QuitRequested());
}

// The confirm dialog is opened first and its handle must still be valid at the end, which shows
// that reconnecting uses an object of its own and neither replaces nor closes it.
TEST_F(Dialogs, TheReconnectingDialogIsASecondCopyWithoutTheOtherButton) {
  const auto confirm = Open<Confirm>();
  // "->B" sends the graph straight to state B, without a named event and an On element to catch
  // it.
  const test::TestGraph graph(R"(<State name="A"><OpenReconnectingScreen onAccept="->B"/></State><State name="B"/>)");
  WaitFor<ReconnectingScreenController>();
  EXPECT_FALSE(person.Sees("[Ok Other btn]"));
  person.Click("[Ok btn]");
  Settle();
  EXPECT_EQ(graph.State(), "B");
  EXPECT_TRUE(confirm);
}

// With a threshold of 4, three stars raise "low" and four raise "high".
TEST_F(Dialogs, TheRatingIsTheLastStarTouchedAndTheThresholdCountsAsHigh) {
  // The On elements stand outside the states, so they are heard in Low as well as in Ask. The
  // second rating relies on that to move from Low to High.
  const test::TestGraph graph(R"(<Int name="stars"/>
    <State name="Ask">
      <OpenPromptRatingScreen starRating="$stars" starCountThreshold="4" onLowRating="low" onHighRating="high"/>
    </State>
    <State name="Low"/><State name="High"/><On event="low" go="Low"/><On event="high" go="High"/>)");
  const auto screen = WaitFor<PromptRatingScreenController>();
  // Without a star there is nothing to rate, so the button does not respond yet.
  EXPECT_FALSE(person.CanClick("[Rate Btn]"));
  // Five and then three must give three: a later touch can lower the rating.
  for (const char* target : {"[Star 5]", "[Star 3]", "[Rate Btn]"}) person.Click(target);
  EXPECT_EQ(graph.State(), "Low");
  EXPECT_EQ(graph.Get<int>("stars"), 3);
  // Stars up to the rating are white, and the next one must differ.
  EXPECT_EQ(screen->Child("[Star 3]").GetColor(), Color::White());
  EXPECT_NE(screen->Child("[Star 4]").GetColor(), Color::White());
  // No frames are run since the first rating, so these clicks still reach the same screen.
  for (const char* target : {"[Star 4]", "[Rate Btn]"}) person.Click(target);
  EXPECT_EQ(graph.State(), "High");
}

// Blanks alone do not enable the submit button, but they are kept in the text that is sent.
TEST_F(Dialogs, FeedbackNeedsMoreThanBlanksAndIsSentAsTyped) {
  // Only Sent listens for "closed", so the graph reaches Closed only if the submission is reported
  // before the close.
  const test::TestGraph graph(R"(<String name="text"/>
    <State name="Ask"><OpenPromptFeedbackScreen FsmFeedback="$text" onSubmit="->Sent" onClose="closed"/></State>
    <State name="Sent"><On event="closed" go="Closed"/></State><State name="Closed"/>)");
  WaitFor<PromptFeedbackScreenController>();
  person.Click("[User Input]");
  person.Type("  ");
  Settle();
  EXPECT_FALSE(person.CanClick("[Submit Btn]"));
  // Adds to the two blanks already typed, making "  好 " with the blanks at both ends intact.
  person.Type("好 ");
  person.ClickWhenReady("[Submit Btn]");
  EXPECT_EQ(graph.Get<std::string>("text"), "  好 ");
  EXPECT_EQ(graph.State(), "Closed");
}

// The callback and the disappearance of the screen are checked together, after the closing has
// settled.
TEST_F(Dialogs, ThanksCloseOnOkAndAreReported) {
  Open<PromptThankYouScreenController>({.message = "Thank you!", .onClose = Hear("closed")});
  EXPECT_EQ(TextOf("[Message]"), "Thank you!");
  Screenshot("prompt_thank_you");
  person.Click("[Close Btn]");
  Settle();
  EXPECT_THAT(heard, ElementsAre("closed"));
  EXPECT_FALSE(PromptThankYouScreenController::Current());
}

// The same button as above, with the close reported to a graph instead of a callback.
TEST_F(Dialogs, TheGraphHearsTheClose) {
  const test::TestGraph graph(R"(<State name="Open"><OpenPromptThankYouScreen onClose="->Closed"/></State>
    <State name="Closed"/>)");
  WaitFor<PromptThankYouScreenController>();
  person.Click("[Close Btn]");
  Settle();
  EXPECT_EQ(graph.State(), "Closed");
}

// There are three pages, numbered 0 to 2. Close shows on the last alone, and the third press of
// Next closes the screen.
TEST_F(Dialogs, NextTurnsThePagesAndClosesAfterTheLast) {
  const auto pages = Open<GenericInfoScreenController>({Hear("closed")})->Owner().FindInChildren<PageView>();
  // A long swipe to the left must not turn the page: the first round of the loop still expects
  // page 0.
  person.DragBetween({1400, 600}, {400, 600});
  for (int page = 0; page < 3; ++page) {
    Settle();
    EXPECT_EQ(pages->CurrentPage(), page);
    EXPECT_EQ(person.Sees("[Close Btn]"), page == 2);
    // Checked before each press, so the close cannot have been reported early.
    EXPECT_TRUE(heard.empty());
    person.Click("[Next Btn]");
  }
  EXPECT_THAT(heard, ElementsAre("closed"));
}

// It extends from the tap towards the middle of the screen, clear of what was tapped, and its arrow points there.
TEST_F(Dialogs, TheInfoPanelPointsAtTheTapAndAnyTapClosesIt) {
  // One tap in each quarter of a 1920 by 1080 screen, whose middle is (960, 540). Here y grows
  // upwards.
  const Vec2 taps[] = {{1500, 900}, {300, 900}, {300, 100}, {1500, 100}};
  for (const Vec2 tap : taps) {
    // The option carries no position, so the tap has to come before the panel opens.
    person.ClickAt(tap);
    const auto panel = Open<InfoPanelScreenController>({.infoTitleKey = "common.rewards", .infoMsgKey = "unknown"});
    // The title key is known; the key "unknown" brings up the fallback message.
    EXPECT_EQ(TextOf("[Title]") + TextOf("[Message]"), "RewardsInfo is missing!");
    const Rect body = panel->Child("[Screen Container]").RectTransform()->ScreenRect();
    const Rect arrow = panel->Child("[Arrow]").RectTransform()->ScreenRect();
    const bool upper = tap.y > 540;
    // The tip is the arrow's top edge for an upper tap, since the panel hangs below it, and the
    // bottom edge for a lower one.
    EXPECT_LT(glm::distance(Vec2(arrow.Center().x, upper ? arrow.Max().y : arrow.Min().y), tap), 1) << tap.x;
    // For the tap at y = 900 the top of the body must lie below 884.
    EXPECT_GT(upper ? tap.y - body.Max().y : body.Min().y - tap.y, 16) << tap.x;
    // A tap on the right needs the body's centre to its left, and a tap on the left the reverse.
    EXPECT_EQ(body.Center().x < tap.x, tap.x > 960) << tap.x;
    // Limits how far the body reaches past the tap on the outer side: to x = 1560 for a tap at
    // 1500, and to 240 for one at 300.
    EXPECT_LT(tap.x > 960 ? body.Max().x - tap.x : tap.x - body.Min().x, 60) << tap.x;
    if (tap == taps[0]) Screenshot("info_panel_upper_right");
    person.ClickAt({960, 540});
    Settle();
    // The handle turns false once the panel is gone, which also clears the way for the next tap.
    EXPECT_FALSE(panel);
  }
}

// The pointer keeps its offset from the target, is clipped by the target's mask, and must survive
// the target's destruction.
TEST_F(Dialogs, ThePointerFollowsItsTargetIntoAMaskAndOutlivesIt) {
  const Node scene = Spawn(R"(<Object><Canvas order="40"/>
    <Object name="Window" size="600"><Mask/><Include template="theme/button" name="Gate"/></Object></Object>)");
  const Node gate = scene.FindChild("Gate");
  const auto pointer = Open<PointerScreenController>({gate, {0, -10, 0}});
  const Node container = pointer->Child("[Screen Container]");
  // The hand lies over the button but must not take its clicks.
  EXPECT_TRUE(person.CanClick("Gate"));
  EXPECT_TRUE(person.Sees("Hand"));
  Screenshot("pointer");
  // The window is 600 wide, so it reaches 300 from its centre; 700 puts the button well outside
  // the mask.
  gate->SetAnchoredPosition({700, 0, 0});
  RunFrames();
  // The target is at 960 + 700 = 1660 across and 540 high, and the offset takes 10 off the height.
  EXPECT_LT(glm::distance(container->Position(), Vec3(1660, 530, 0)), 1);
  EXPECT_FALSE(person.Sees("Hand"));
  gate->Destroy();
  RunFrames(2);
  // With no target left, only the offset (0, -10, 0) remains as the position.
  EXPECT_LT(glm::distance(container->Position(), Vec3(0, -10, 0)), 1);
}

// Takes one picture of each of these dialogs per language, over the main menu's background.
TEST_F(Dialogs, AllFitInEveryLanguage) {
  Spawn(R"(<Object><Canvas/>
    <Object anchor="stretch"><Image sprite="art/backgrounds/main_menu" mode="Cover"/></Object></Object>)");
  // Gives the info panel a tap to point at, as it takes its place from the last one.
  person.ClickAt({500, 800});
  for (const char* language : {"loc_en", "loc_cn", "loc_tw"}) {
    SetLanguage(language);
    // Looks the text up when called, so it must be used after SetLanguage and again for each
    // language.
    const auto text = [](std::string_view key) { return Localizable::Localize(key); };
    const std::string message = text("common.maintenance.redirect.msg");
    Portray<Confirm>("confirm", {.title = text("common.error.title.label"),
                                 .message = message,
                                 .showAcceptBtn = true,
                                 .acceptBtnLabel = text("common.retry"),
                                 .showAcceptOtherBtn = true,
                                 .acceptOtherBtnLabel = text("common.later"),
                                 .showCancelBtn = true,
                                 .cancelBtnLabel = text("common.cancel")});
    Portray<PromptYesNoScreenController>("prompt_yes_no", {.message = message});
    Portray<PromptRatingScreenController>("prompt_rating");
    Portray<PromptFeedbackScreenController>("prompt_feedback");
    Portray<PromptThankYouScreenController>("prompt_thank_you", {.message = message});
    Portray<GenericInfoScreenController>("info");
    Portray<InfoPanelScreenController>("info_panel", {"info.sets.title", "info.sets.text"});
  }
}

// Puts the theme's templates together on one page, with In elements filling their named parts,
// then clicks, scrolls and takes a picture.
TEST_F(Dialogs, TheThemesControlsWorkByPointer) {
  const Node page = Spawn(R"(<Object><Include template="theme/page" title="common.rewards">
    <In name="Bar"><Include template="theme/pill" anchor="right" position="-40 10">
      <In name="Amount"><Label text="1,250,000"/></In></Include></In>
    <In name="Body">
      <Object anchor="top-left" position="24 0" size="900 80"><ToggleGroup/><RowLayout spacing="8"/>
        <Include template="theme/tab" name="Tab 1" text="common.rank.gold" on="true"/>
        <Include template="theme/tab" name="Tab 2" text="common.rank.jade"/>
      </Object>
      <Include template="theme/list" margin="0 80 800 0"><In name="[Content]">
        <Include template="theme/row" skin="row_highlight"><Include template="theme/label" text="common.claimed"/></Include>
        <Include template="theme/row"><Include template="theme/heading" text="common.rewards"/></Include>
        <Include template="theme/row" size="0 900"/><Include template="theme/row" name="Last Row"/>
      </In></Include>
      <Object anchor="stretch-right" size="760 0"><ColumnLayout spacing="22"/>
        <Include template="theme/toggle" text="common.on"/><Include template="theme/radio" text="common.off" on="true"/>
        <Include template="theme/switch"/><Include template="theme/slider"><Slider value="0.4"/></Include>
        <Include template="theme/progress_bar" label="Count">
          <Slider value="0.7"/><In name="Count"><Label text="7/10"/></In></Include>
        <Include template="theme/text_field" placeholder="prompt.feedback.placeholder"/>
        <Include template="theme/button" text="common.leave" skin="red">
          <Include template="theme/badge" label="New"><In name="New"><Label text="3"/></In></Include></Include>
        <Include template="theme/icon_button" icon="settings"/><Include template="theme/spinner"/>
      </Object>
    </In></Include></Object>)");
  RunFrames();
  for (const char* name : {"Tab 2", "Toggle", "Switch"}) {
    person.Click(name);
    EXPECT_TRUE(page.FindChild(name).Get<Toggle>()->IsOn()) << name;
  }
  // Nothing clicked Tab 1; its ToggleGroup put it out when Tab 2 came on.
  EXPECT_FALSE(page.FindChild("Tab 1").Get<Toggle>()->IsOn());
  Screenshot("theme");
  // The row of height 900 above it pushes the last row out of the list's view until it is
  // scrolled.
  EXPECT_FALSE(person.Sees("Last Row"));
  person.ScrollTo("Last Row");
  EXPECT_TRUE(person.Sees("Last Row"));
}

}  // namespace
}  // namespace tilehaven::ui
