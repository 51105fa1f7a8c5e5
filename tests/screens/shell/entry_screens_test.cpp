/*
 * Drives the screens a player meets before the menus, from splash and login to register, language
 * and the transition screens, both opened directly and through small graphs. Callbacks made with
 * Hear append to `heard`, while graph-driven screens write their results into graph variables and
 * move the graph between states. The scripted device records the links opened, and time passes
 * only when a test runs frames or seconds, so a text can be checked just before and just after it
 * changes.
 */
#include "engine/canvas/controls/slider.h"
#include "platform/settings.h"
#include "screens/shell/entry/language_selection_screen.h"
#include "screens/shell/entry/login_screen.h"
#include "screens/shell/entry/register_screen.h"
#include "screens/shell/entry/splash_screen.h"
#include "screens/shell/entry/transition_screens.h"
#include "screens/shell/shell_test.h"

namespace tilehaven::screens {
namespace {

using test::TestGraph;
using testing::ElementsAre;
using testing::HasSubstr;
using EntryScreens = test::ShellTest;

// The label cycles through one, two, three and no dots. The half-second lead puts the samples at
// 1.3, 2.1, 2.9 and 3.7 seconds, so with a step every 0.8 seconds each falls well between two
// changes.
TEST_F(EntryScreens, SplashDotsRunInRealTime) {
  const auto splash = Open<SplashScreenController>({.message = "Connecting"});
  EXPECT_EQ(TextOf("[Text]"), "Connecting.");
  RunSeconds(0.5);
  for (const char* text : {"Connecting..", "Connecting...", "Connecting", "Connecting."}) {
    RunSeconds(0.8);
    EXPECT_EQ(TextOf("[Text]"), text);
  }
  // Passing true changes the label at once, with no frame run in between, and an empty message
  // gets no dots.
  splash->SetMessage("", true);
  EXPECT_EQ(TextOf("[Text]"), "");
}

TEST_F(EntryScreens, GraphChangesTheSplashLazilyOrInEveryFrame) {
  const TestGraph graph(R"(<Float name="done" value="1.7"/>
    <State name="Open"><OpenSplashScreen message="Old"/><On event="once" go="Once"/></State>
    <State name="Once"><SetSplashScreenMessage message="New"/><On event="follow" go="Follow"/></State>
    <State name="Follow" next="Open">
      <SetSplashScreenSlider showSlider="true" sliderPercentage="$done" everyFrame="true"/>
    </State>)");
  const auto slider = WaitFor<SplashScreenController>()->Child("[Slider]").Get<engine::Slider>();
  graph.Raise("once");
  // Without everyFrame the action only hands over the message; the label keeps the old text until
  // the splash next redraws it, within the 0.35 seconds run below.
  EXPECT_EQ(TextOf("[Text]"), "Old.");
  RunSeconds(0.35);
  EXPECT_EQ(TextOf("[Text]"), "New.");
  EXPECT_FALSE(person.Sees("[Slider]"));

  graph.Raise("follow");
  RunFrames(1);
  // The graph's 1.7 is above the slider's range and ends up as 1.
  EXPECT_EQ(slider->Value(), 1);
  // No event is raised here: the action copies the variable again in every frame, so writing to it
  // is enough to move the slider.
  graph.Get<float>("done") = 0.6f;
  RunFrames(1);
  EXPECT_EQ(slider->Value(), 0.6f);
  // An everyFrame action does not finish, so the state's `next` is not taken and the splash does
  // not go back to "Old".
  EXPECT_EQ(graph.State(), "Follow");
  Photograph("splash");
}

TEST_F(EntryScreens, LoginReportsTheChoiceAndNeverOffersApple) {
  // The template adds an Apple button and the option below carries an Apple callback, so the
  // button's absence later is the controller's doing and not the layout's.
  catalog.AddFile("full_login.xml", R"(<Template extends="shell/entry/login" linked="true" support="true">
    <Include template="theme/button" name="[Apple Login Btn]"/></Template>)");
  Use<platform::Settings>().supportAddress = "help@example.com";
  Use<platform::Settings>().messengerPageUrl = "https://chat.example.com/tilehaven";
  // The space, plus and ampersand would break the mail link's subject if left raw; they must come
  // out as %20, %2B and %26.
  platform.Device().info.model = "A+ B&C";
  platform.Device().info.productName = "Tilehaven";
  platform.Device().info.appVersion = "1.4";
  const LoginScreenOption option{Hear("fb"), Hear("google"), Hear("apple"), Hear("guest")};
  Open<LoginScreenController>(option);
  Photograph("login");

  LoginScreenController::Open("full_login", option, true);
  Settle();
  for (const char* name :
       {"[Fb Login Btn]", "[Google Login Btn]", "[Guest Login Btn]", "[FB Messenger Btn]", "[Gmail Btn]"}) {
    person.Click(name);
  }
  // Five buttons are pressed but three are heard: the messenger and mail buttons open links on the
  // device instead of calling back.
  EXPECT_THAT(heard, ElementsAre("fb", "google", "guest"));
  EXPECT_FALSE(person.Sees("[Apple Login Btn]"));
  EXPECT_THAT(
      platform.Device().openedUrls,
      ElementsAre("https://chat.example.com/tilehaven",
                  "mailto:help@example.com?subject=Support%20Requested%20-%20%28Device%20Model%3A%20A%2B%20B%26C"
                  "%2C%20Product%3A%20Tilehaven%2C%20Version%3A%20v1.4%29"));
}

TEST_F(EntryScreens, OnlyAValidNameIsSubmittedAndItIsTrimmed) {
  const TestGraph graph(R"(<String name="name"/>
    <State name="Ask"><OpenRegisterScreen username="$name" onSubmit="->Named" onClose="closed"/></State>
    <State name="Named"><On event="closed" go="Closed"/></State> <State name="Closed"/>)");
  WaitFor<RegisterScreenController>();
  // A press that would send nothing is not offered.
  EXPECT_FALSE(person.CanClick("[Submit Btn]"));
  EXPECT_FALSE(person.Sees("[Feedback Icon Error]"));

  // End moves the cursor behind the text already there, so successive calls build up one name.
  // Submit is pressed only when offered, which lets the same helper try invalid names.
  const auto type = [this](const std::string& text) {
    person.Click("[Input Field]");
    person.PressKey(engine::Key::End);
    person.Type(text);
    Settle();
    if (person.CanClick("[Submit Btn]")) person.Click("[Submit Btn]");
  };
  // Trimmed, this is "Li", two characters and one short of the minimum, so the space does not
  // count towards the length.
  type(" Li");
  EXPECT_FALSE(person.CanClick("[Submit Btn]"));
  EXPECT_TRUE(person.Sees("[Feedback Icon Error]"));
  EXPECT_THAT(TextOf("[Error Prompt Label]"), HasSubstr("at least 3"));
  EXPECT_EQ(graph.State(), "Ask");
  Photograph("register");

  // The field now holds " Lina ", which is valid but comes with a warning that the outer spaces
  // go; the graph receives "Lina".
  type("na ");
  EXPECT_TRUE(person.Sees("[Feedback Icon Check]"));
  EXPECT_THAT(TextOf("[Error Prompt Label]"), HasSubstr("will be removed"));
  EXPECT_EQ(graph.Get<std::string>("name"), "Lina");
  type("abcdefghijklmnopq");
  // The space before the new letters is now an inner one and stays. Of the 17 letters typed 13
  // fit, which makes a name of 18 characters.
  EXPECT_EQ(graph.Get<std::string>("name"), "Lina abcdefghijklm");

  // The first valid submit already led here, and the later one still updated the name, so
  // submitting leaves the screen open. Only Named listens for the close event.
  EXPECT_EQ(graph.State(), "Named");
  person.Click("[Cancel Btn]");
  EXPECT_EQ(graph.State(), "Closed");
}

TEST_F(EntryScreens, TheLastLanguageTouchedIsConfirmed) {
  // Each case lists the toggles pressed and the language expected: none keeps English, and
  // pressing Chinese and then English ends on English.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "en"}, {{"[CHS Toggle]"}, "cn"}, {{"[CHS Toggle]", "[ENG Toggle]"}, "en"}};
  for (const auto& [clicks, code] : cases) {
    const TestGraph graph(R"(<String name="id"/>
      <State name="Ask"><OpenLanguageSelectionScreen languageSelected="$id"/></State>)");
    WaitFor<LanguageSelectionScreenController>();
    for (const std::string& toggle : clicks) person.Click(toggle);
    EXPECT_EQ(person.Sees("[Header en]"), code == "en");
    EXPECT_EQ(person.Sees("[Confirm cn]"), code == "cn");
    Screenshot("language_" + code, code == "en" ? 1280 : 1024, code == "en" ? 720 : 768);
    person.Click("[Confirm Btn]");
    Settle();
    EXPECT_EQ(graph.Get<std::string>("id"), "loc_" + code);
    // The screen has to be gone before the next round, or WaitFor could return this one instead of
    // the new graph's.
    EXPECT_FALSE(LanguageSelectionScreenController::Current());
  }
}

TEST_F(EntryScreens, OnlyTheTransitionScreensOutliveTheirScene) {
  catalog.AddFile("empty.xml", "<Scene/>");
  Open<LoadingScreenController>();
  Photograph("loading");
  Open<TransitionScreenController>();
  Photograph("transition");
  Open<TransitionMessageScreenController>({"Rejoining", "Your match is still going on."});
  Screenshot("transition_message");

  catalog.LoadScene("empty");
  Settle();
  // Loading the empty scene takes the loading screen with it, while the message checked next is
  // still there.
  EXPECT_FALSE(LoadingScreenController::Current());
  EXPECT_EQ(TextOf("[Message]"), "Your match is still going on.");
  // Since a scene change does not remove this screen, it goes only when it is closed explicitly.
  TransitionScreenController::Current()->Close();
  Settle();
  EXPECT_FALSE(TransitionScreenController::Current());
}

}  // namespace
}  // namespace tilehaven::screens
