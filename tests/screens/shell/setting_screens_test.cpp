/*
 * Drives the settings, account deletion and rules screens as a player would, then checks what is
 * shown, what callbacks and graph variables receive and which requests reach the scripted server.
 * The fixture's `player` acts as the server's record: data placed on it before LogIn reaches the
 * client with the login, while a scripted answer changes it and replies with a copy. The client's
 * own model, read through `hub->Player()`, therefore trails `player` until a reply has landed.
 * Some tests open a screen directly, and others let a graph open it and follow the graph's state.
 */
#include "actions/register.h"
#include "core/player/player_controller.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/toggle.h"
#include "model/codec/json_util.h"
#include "model/messages/login_messages.h"
#include "model/messages/profile_messages.h"
#include "screens/shell/settings/account_deletion_screen.h"
#include "screens/shell/settings/rules_page_screen.h"
#include "screens/shell/settings/setting_screen.h"
#include "screens/shell/shell_test.h"
#include "services/sound/sound_manager.h"
#include "sim/doubles/vendors/vendor_doubles.h"
#include "ui/dialogs/notification_screen.h"
#include "ui/widgets/dialog_ribbon.h"

namespace tilehaven::screens {
namespace {

using model::request::RequestSetShowHints;
using services::SoundManager;
using testing::ElementsAre;
using Settings = test::ShellTest;

// Reads the toggle from the settings screen open at the moment, so one must be open and hold a
// child of that name. After a screen is replaced, the same call reads the new one.
bool IsOn(std::string_view toggle) {
  return SettingScreenController::Current()->Child(toggle).Get<engine::Toggle>()->IsOn();
}

// Each row of the table sets the client's login platforms and the social token, then refreshes the
// open screen and expects exactly one of the four account panels.
TEST_F(Settings, ShowsTheAccountOfTheLinkedPlatform) {
  LogIn();
  platform.Device().info.appVersion = "1.4.2";
  auto& social = platform.Vendors().social;
  // The canned reply to the name query. It is checked only at the end, after Settle has let the
  // answer come in.
  social.answers["me?fields=name"].body = R"({"name":"Mei Lin"})";
  const auto screen = Open<SettingScreenController>();
  EXPECT_EQ(TextOf("[Account Info]"), "player-1");
  EXPECT_EQ(TextOf("[Version]"), "1.4.2b90");
  Photograph("settings", [&] { screen->RefreshScreen(); });

  // Google is shown ahead of Fb when both are linked, and Fb counts only while a social token is
  // held: {"FB"} without one falls back to Guest, as does the unknown "OTHER". Apple needs no
  // token. The last row leaves the Fb account signed in, which the name check after the loop
  // builds on.
  const std::tuple<std::vector<std::string>, bool, std::string> cases[] = {
      {{}, false, "Guest"},        {{"FB"}, false, "Guest"},    {{"GOOGLE", "FB"}, true, "Google"},
      {{"APPLE"}, false, "Apple"}, {{"OTHER"}, false, "Guest"}, {{"GUEST", "FB"}, true, "Fb"}};
  for (const auto& [platforms, signedIn, shown] : cases) {
    hub->Player()->Model()->playerLoginPlatforms = platforms;
    social.token = signedIn ? std::optional(platform::AccessToken{"token", "7"}) : std::nullopt;
    screen->RefreshScreen();
    for (const std::string kind : {"Guest", "Fb", "Google", "Apple"}) {
      EXPECT_EQ(person.Sees("[" + kind + " Account]"), kind == shown) << shown;
    }
    // Stays hidden even in the row that shows the Google account.
    EXPECT_FALSE(person.Sees("[Google Player Name]"));
  }
  Settle();
  EXPECT_EQ(TextOf("[Fb Player Name]"), "Mei Lin");
}

TEST_F(Settings, SoundSwitchesFollowTheMixerAndLanguagesAreReportedOnlyOnAChange) {
  Spawn(R"(<Object><Include template="sound_system/loader"/></Object>)");
  Settle();
  // Just above the -80 that the graph later sets for the music. The effects still count as on at
  // -79.9, while the music at -80 counts as off.
  SoundManager::SetParameter("sfx_volume", -79.9f);
  SetLanguage("loc_tw");
  // The three events are handled outside the states, so they work wherever the graph stands:
  // "refresh" is raised from Mute and "closed" from Refresh. The screen stays open as the graph
  // moves on from Open.
  const test::TestGraph graph(R"(<String name="language"/>
    <State name="Open">
      <OpenSettingScreen onBgmBtnClicked="mute" languageSelected="$language"
                         onClose="closed"/>
    </State>
    <State name="Mute"><SetSoundParam paramName="bgm_volume" value="-80"/></State>
    <State name="Refresh"><RefreshSettingScreen/></State> <State name="Closed"/>
    <On event="mute" go="Mute"/> <On event="refresh" go="Refresh"/> <On event="closed" go="Closed"/>)");
  WaitFor<SettingScreenController>();
  EXPECT_TRUE(IsOn("[Lang CHT Toggle]"));
  // Opening marks the current language's toggle without writing the variable; only the click below
  // does.
  EXPECT_EQ(graph.Get<std::string>("language"), "");

  person.Click("[Sound BGM Btn]");
  EXPECT_TRUE(person.Sees("[BGM Off]"));
  EXPECT_FALSE(person.Sees("[BGM On]"));
  EXPECT_TRUE(person.Sees("[SFX On]"));

  person.Click("[Lang CHS Toggle]");
  EXPECT_EQ(graph.Get<std::string>("language"), "loc_cn");
  // Changes the language behind the screen's back, so the refresh has to move the toggle from CHS
  // to ENG.
  SetLanguage("loc_en");
  graph.Raise("refresh");
  EXPECT_TRUE(IsOn("[Lang ENG Toggle]"));

  person.Click("[Close Btn]");
  EXPECT_EQ(graph.State(), "Closed");
}

TEST_F(Settings, OnlyThePlayersOwnChangeOfHintsIsSent) {
  player->playerShowHints = true;
  LogIn();
  Open<SettingScreenController>()->RefreshScreen();
  EXPECT_TRUE(IsOn("[Hu Hint Btn]"));
  person.Click("[Hu Hint Btn]");
  Settle();
  // Opening and refreshing both put the toggle on, and neither may be taken for a press. Exactly
  // one request, carrying the new value false, comes from the click.
  ASSERT_EQ(server.Count<RequestSetShowHints>(), 1);
  EXPECT_FALSE(server.Last<RequestSetShowHints>()->requestShowHints);
}

// On a slow link each press is sent against the value last asked for, on the main settings and the table's alike;
// a refusal sets the toggle back to the player's setting and says why.
TEST_F(Settings, TheHintToggleFollowsWhatWasLastAskedFor) {
  using model::response::ResponseSetShowHints;
  server.Answer<RequestSetShowHints, ResponseSetShowHints>([this](const auto& request, auto& reply) {
    player->playerShowHints = request.requestShowHints;
    reply.responsePlayer = PlayerCopy();
  });
  LogIn();
  // Set after the login so that only the hint requests are slowed. The delay applies each way, so
  // a reply takes two seconds.
  platform.Http().latency = TimeSpan::FromSeconds(1);
  // Running total over both screens, as the server's count is not reset between them: 2 and 3 on
  // the first, 5 and 6 on the second.
  int sent = 0;
  for (const char* name : {"Setting Screen", "Setting Screen Mini"}) {
    SettingScreenController::Open(name, {}, true);
    WaitFor<SettingScreenController>();
    Settle();
    ASSERT_FALSE(IsOn("[Hu Hint Btn]")) << name;
    person.Click("[Hu Hint Btn]");
    // The setting starts false and no reply has come yet. The first press asks for true and the
    // second for false; judged against the player's unchanged setting, the second would ask for
    // true again and the toggle would end on.
    person.Click("[Hu Hint Btn]");
    RunSeconds(3);
    EXPECT_EQ(server.Count<RequestSetShowHints>(), sent += 2) << name;
    EXPECT_FALSE(hub->Player()->PlayerShowHints()) << name;
    EXPECT_FALSE(IsOn("[Hu Hint Btn]")) << name;

    server.Refuse<RequestSetShowHints, ResponseSetShowHints>("ERR_PROCESSING_ERROR");
    person.Click("[Hu Hint Btn]");
    // The toggle shows the requested value at once, and goes back only when the refusal arrives
    // two seconds later.
    EXPECT_TRUE(IsOn("[Hu Hint Btn]")) << name;
    RunSeconds(2);
    EXPECT_EQ(server.Count<RequestSetShowHints>(), ++sent) << name;
    EXPECT_FALSE(IsOn("[Hu Hint Btn]")) << name;
    EXPECT_EQ(TextOf("Confirm Screen/[Message]"), "Something went wrong on our side. Please try again.") << name;
    Screenshot(Format("hints_refused_{0}", sent));
    ui::NotificationScreenController::Current()->Close();
    Settle();
    // The refusal has replaced the accepting answer, which the next screen's two presses need
    // again.
    server.Answer<RequestSetShowHints, ResponseSetShowHints>([this](const auto& request, auto& reply) {
      player->playerShowHints = request.requestShowHints;
      reply.responsePlayer = PlayerCopy();
    });
  }
}

// Closed and opened again while the setting is on its way, the settings show it once the reply has come.
TEST_F(Settings, AHintSettingAnsweredAfterItsScreenHasClosedReachesTheNextOne) {
  server.Answer<RequestSetShowHints, model::response::ResponseSetShowHints>([this](const auto& request, auto& reply) {
    player->playerShowHints = request.requestShowHints;
    reply.responsePlayer = PlayerCopy();
  });
  LogIn();
  platform.Http().latency = TimeSpan::FromSeconds(1);
  Open<SettingScreenController>();
  person.Click("[Hu Hint Btn]");
  person.Click("[Close Btn]");
  Settle();
  Open<SettingScreenController>();
  // The reply is still under way, so the new screen starts from the old setting. It has to change
  // while open, without another press and without a second request.
  EXPECT_FALSE(IsOn("[Hu Hint Btn]"));
  RunSeconds(2);
  EXPECT_TRUE(hub->Player()->PlayerShowHints());
  EXPECT_TRUE(IsOn("[Hu Hint Btn]"));
  EXPECT_EQ(server.Count<RequestSetShowHints>(), 1);
}

TEST_F(Settings, AccountButtonsKeepTheFirstOptionAndSupportButtonsTakeTheLatest) {
  // The age in each callback's name tells in `heard` which of the two options a button is bound
  // to.
  const auto option = [this](const std::string& age) -> SettingScreenOption {
    return {.account = {.onDeleteBtnClicked = Hear(age + " delete"), .onLogoutBtnClicked = Hear(age + " logout")},
            .support = {.onRuleBtnClicked = Hear(age + " rules"), .onEmailBtnClicked = Hear(age + " mail")}};
  };
  // The default content has no support links, whose addresses no graph can reach.
  catalog.AddFile("support_settings.xml", R"(<Template address="Support Settings" extends="shell/settings/settings">
    <In name="Body"><In name="Buttons"><Include template="theme/icon_button" name="[Support Email Btn]" icon="mail"/>
    </In></In></Template>)");
  SettingScreenController::Open("Support Settings", option("old"));
  WaitFor<SettingScreenController>();
  // Opens the same template again while the first is up, now with the other option.
  SettingScreenController::Open("Support Settings", option("new"));
  WaitFor<SettingScreenController>();
  for (const char* name : {"[Delete Btn]", "[Logout Btn]", "[Support Rule Btn]", "[Support Email Btn]"}) {
    person.Click(name);
  }
  EXPECT_THAT(heard, ElementsAre("old delete", "old logout", "new rules", "new mail"));
}

// With the vendors' sign-ins offered, the settings' graph links the guest's account through the server.
TEST_F(Settings, AGuestLinksAnAccountFromTheSettings) {
  using namespace model::request;
  actions::RegisterActions(registries);
  catalog.AddFile("linked_settings.xml",
                  R"(<Template address="Linked Settings" extends="shell/settings/settings" linked="true"/>)");
  LogIn();
  auto& social = platform.Vendors().social;
  social.tokenAfterLogIn = {"social-token", "social-user"};
  // The client has logged in as a guest by now. Adding FB to `player` afterwards changes only the
  // record packed into this reply, so the screen keeps showing Guest until the link is answered.
  const auto linked = LoginReply();
  player->playerLoginPlatforms = {"GUEST", "FB"};
  linked->responsePlayerData = model::JsonUtil::CompressJsonAsString(player);
  server.On<RequestBindLogin>([linked](const auto&) { return linked; });
  // The global variable must be set before the settings graph runs, since it names the template
  // that graph opens.
  const test::TestGraph graph(R"(<String name="settingsTemplate" global="true"/>
    <State name="Choose" next="Settings"><Set variable="$settingsTemplate" value="Linked Settings"/></State>
    <State name="Settings"><RunGraph graph="graphs/settings"/></State>)");
  WaitFor<SettingScreenController>();
  EXPECT_TRUE(person.Sees("[Guest Account]"));
  Photograph("settings_linked", [] { SettingScreenController::Current()->RefreshScreen(); });
  SetLanguage("loc_en");
  person.Click("[Facebook Login Btn]");
  Settle();
  const auto bind = server.Last<RequestBindLogin>();
  ASSERT_TRUE(bind);
  // The guest is identified by the device's unique id, and the new account by the user and token
  // the social sign-in returned.
  EXPECT_EQ(std::tuple(bind->requestExistingPlatform, bind->requestExistingUserID, bind->requestLoginPlatform,
                       bind->requestLoginUserID, bind->requestLoginAccessToken),
            std::tuple("GUEST", platform.Device().info.uniqueId, "FB", "social-user", "social-token"));
  EXPECT_TRUE(person.Sees("[Fb Account]"));
  EXPECT_FALSE(person.Sees("[Guest Account]"));

  // A refusal is told, and the settings stay.
  server.Refuse<RequestBindLogin, model::response::ResponseLogin>("ERR_PLATFORM_ALREADY_BOUND");
  // Puts the client's model back to a guest without asking the server, so that the sign-in button
  // is offered again for the refused attempt.
  hub->Player()->Model()->playerLoginPlatforms = {"GUEST"};
  SettingScreenController::Current()->RefreshScreen();
  person.Click("[Facebook Login Btn]");
  Settle();
  EXPECT_EQ(TextOf("[Message]"), "That account is already linked to a player.");
  Screenshot("settings_link_refused");
  person.Click("[Ok btn]");
  Settle();
  EXPECT_TRUE(person.CanClick("[Facebook Login Btn]"));
  EXPECT_EQ(server.Count<RequestBindLogin>(), 2);
}

// Confirming leaves the screen up: the second confirm and the close are still heard.
TEST_F(Settings, ConfirmingADeletionOnlyReportsALogout) {
  Open<AccountDeletionScreenController>({.onClose = Hear("close"), .onLogout = Hear("logout")});
  Photograph("account_deletion");
  for (const char* name : {"[Confirm Btn]", "[Confirm Btn]", "[Close Btn]"}) person.Click(name);
  EXPECT_THAT(heard, ElementsAre("logout", "logout", "close"));
}

// The title of the dialog below would read as a line above the deletion's own, until the deletion goes.
TEST_F(Settings, TheDeletionHidesTheRibbonOfTheSettingsWhileItStandsOverThem) {
  actions::RegisterActions(registries);
  LogIn();
  const test::TestGraph graph(R"(<String name="settingsTemplate" global="true"/>
    <State name="Choose" next="Settings"><Set variable="$settingsTemplate" value="Setting Screen"/></State>
    <State name="Settings" next="Closed"><RunGraph graph="graphs/settings"/></State><State name="Closed"/>)");
  const auto settings = WaitFor<SettingScreenController>();
  // Returns -1 when a screen has no ribbon, so a missing one cannot pass for hidden (0) or shown
  // (1).
  const auto ribbonAlpha = [](const ui::UIViewController& screen) {
    const auto ribbon = screen.Owner().FindInChildren<ui::DialogRibbon>();
    return ribbon ? engine::CanvasGroup::AlphaOf(ribbon->Owner()) : -1.0f;
  };
  // Leaves the deletion once by its Cancel button and once by Escape. Either way only the deletion
  // goes, and the settings below get their ribbon back.
  for (const bool escape : {false, true}) {
    Settle();
    EXPECT_EQ(ribbonAlpha(*settings), 1);
    person.Click("[Delete Btn]");
    const auto deletion = WaitFor<AccountDeletionScreenController>();
    Settle();
    EXPECT_EQ(ribbonAlpha(*settings), 0);
    EXPECT_EQ(ribbonAlpha(*deletion), 1);
    escape ? person.PressKey(engine::Key::Escape) : person.Click("Cancel");
    Settle();
    EXPECT_FALSE(deletion);
    EXPECT_EQ(ribbonAlpha(*settings), 1);
  }
  // With no deletion on top, Escape now closes the settings themselves, and the outer graph moves
  // on.
  person.PressKey(engine::Key::Escape);
  Settle();
  EXPECT_EQ(graph.State(), "Closed");
}

TEST_F(Settings, TheRulesPageReturns) {
  Open<RulesPageScreenController>();
  Photograph("rules");
  person.Click("[Return Btn]");
  Settle();
  EXPECT_FALSE(RulesPageScreenController::Current());
}

}  // namespace
}  // namespace tilehaven::screens
