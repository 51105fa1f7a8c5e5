/*
 * Runs the main menu and its header against a simulated server, clock and person, and checks the
 * mode buttons, counters, dots, countdowns and balances that result. The fixture fills `config`
 * and `player`, a test adjusts them, and `LogIn` then hands them to the client. Player changes
 * made after that reach the screens through `UpdatePlayer`, and a menu that has to be built anew
 * goes through `Reopen`. Time moves when a test runs seconds or calls `GoTo`, so countdown texts
 * follow from the schedule given to `AddEvent`. Clicks are judged by the variables of a
 * `TestGraph` or by the callback names gathered in `heard`.
 */
#include "core/events/event_mode_controller.h"
#include "core/player/mail_controller.h"
#include "core/player/player_controller.h"
#include "core/player/quest_controller.h"
#include "core/shop/shop_controller.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "model/config/config_boss.h"
#include "model/config/config_currency.h"
#include "model/config/config_event.h"
#include "model/config/config_lobby.h"
#include "model/config/config_rank.h"
#include "model/config/lobby.h"
#include "model/config/season_counter.h"
#include "model/player/mail.h"
#include "model/player/player_match_stats.h"
#include "platform/preferences.h"
#include "screens/shell/menu/event_button.h"
#include "screens/shell/menu/main_screen.h"
#include "screens/shell/menu/main_screen_frame.h"
#include "screens/shell/menu/main_screen_header.h"
#include "screens/shell/menu/notify_counter.h"
#include "screens/shell/shell_test.h"
#include "services/ads/admob_manager.h"
#include "sim/doubles/vendors/vendor_doubles.h"
#include "ui/dialogs/info_panel_screen.h"
#include "ui/dialogs/notification_screen.h"

namespace tilehaven::screens {
namespace {

using test::TestGraph;
using testing::ElementsAre;
using testing::HasSubstr;

const std::string BLOODBATH = "TOURNAMENT_BLOODBATH";

class MainMenu : public test::ShellTest {
 protected:
  MainMenu() {
    // Pairs of a chip threshold and the rank it affords: 50'000 chips reach 201, while 49'999
    // still stand at 101. The quick play tests rest on these bounds.
    config->configRank->configRankByChips = {{1000, 101}, {50'000, 201}, {900'000, 301}};
    player->playerNormalMatchStats = MakeShared<model::PlayerMatchStats>();
    player->playerAvatar = "panda";
    player->playerEquippedBorder = "majorrank_1";
    player->playerBorders["majorrank_1"] = 1;
    player->playerExp = 40;
    player->playerExpToLevel = 100;
    player->playerStamina = 12;
    // In milliseconds, so one point of energy returns every five minutes. That is slow enough to
    // leave the balance alone in tests that run for a few seconds.
    config->configCurrency->configStaminaRegenDuration = 300'000;
    player->playerStaminaCapacity = 30;
    player->playerStaminaMaxCapacity = 99;
  }

  // Three days from `start`: open after the first hour, until an hour before the end.
  void AddEvent(const std::string& type) {
    // The schedule takes `start` as it is at this moment, so a test that wants another start must
    // set it before adding the event.
    const auto schedule =
        MakeShared<model::EventCountdown>(start, model::DurationType::HOURS, 72, model::RecurType::WEEKLY, 1, 1);
    // One hour in milliseconds at both ends: of the 72 hours, the event is open from hour 1 to
    // hour 71. Before and after that it exists but is closed, which gives the button its "Starts
    // in" and "Ended" states.
    schedule->eventOpenMillisAfterStart = schedule->eventCloseMillisBeforeEnd = 3'600'000;
    const auto event = config->configEvent->configEvents[type] = MakeShared<model::Event>();
    event->eventType = type;
    event->eventDates = MakeShared<model::MultiEventCountdown>();
    event->eventDates->countdowns = {schedule};
  }

  // An event whose button has every child that any event fills.
  void AddEventWithRecord(const std::string& type, int order = 0) {
    AddEvent(type);
    // The button's template and the asset record are tied by name: the record's `lobbyButton` must
    // equal this file's name without its extension. That name is also what the spawned button is
    // called, as in "PRETILESWAP_button".
    catalog.AddFile(type + "_button.xml", R"(<Template extends="shell/lobby_buttons/event">
      <Object name="[Status Container]">
        <Include template="theme/label" name="[Day Counter]"/>
        <Include template="theme/label" name="[Day Label]"/>
      </Object>
      <Object name="[Final Reward Container]">
        <Include template="views/reward" name="[Reward Container]"/>
        <Include template="theme/label" name="[Reward Name]"/>
        <Object name="[New Label Container]"/>
      </Object></Template>)");
    // `order` becomes the button's place while the event is open, so -1 puts it ahead of a button
    // with 0.
    catalog.AddFile(type + "_DEFAULT.xml", Format(R"(<AssetConfig resident="true" lobbyType="{0}"
      lobbyButton="{0}_button" buttonOrder.eventOpen="{1}"/>)",
                                                  type, order));
  }

  // Moves to a moment counted from `start`, not from now: the step is the target less the present
  // server time. Successive calls should therefore ascend, or the step turns negative.
  void GoTo(double hours) {
    platform.Step(start.AddHours(hours) - hub->GetServerTime());
    Settle();
  }
  void UpdatePlayer() { hub->Player()->UpdateController(PlayerCopy()); }

  // Settles before fetching the controller, so that callers see the menu with its buttons already
  // spawned and sorted.
  Handle<MainScreenController> Reopen() {
    MainScreenController::Open({}, true);
    Settle();
    return MainScreenController::Current();
  }
  // Lists the names in child order and skips inactive children, so one comparison checks both
  // which modes are offered and how they are arranged.
  static std::vector<std::string> ShownModes() {
    std::vector<std::string> names;
    for (const auto& button : MainScreenController::Current()->Child("[Player Modes]")->Children()) {
      if (button->IsActive()) names.push_back(button->Name());
    }
    return names;
  }

  // Two hours back puts the present one hour inside the opening window of `AddEvent`, so events
  // are open at login unless a test moves `start`.
  DateTime start = platform.Clock().Now().AddHours(-2);
};

TEST_F(MainMenu, LooksCompleteWithAndWithoutItsFeatures) {
  AddEvent(BLOODBATH);
  LogIn();
  Open<BackgroundScreenController>();
  Open<MainScreenFooterController>();
  // The header is replaced before the menu is reopened, and the second that follows lets both come
  // to rest before a picture or a check.
  const auto refill = [this](std::string_view header) {
    MainScreenHeaderController::Open(header, {}, true);
    Reopen();
    RunSeconds(1);
  };
  Photograph("main_menu", [&] { refill("Main Menu Header Screen"); });
  // The last two names are entries of the menu itself, not events; they follow the modes here.
  EXPECT_THAT(ShownModes(), ElementsAre("Normal Button", "Bloodbath Button", "[Private Room]", "[Small Mary]"));
  EXPECT_TRUE(person.Sees("[Event 5]"));

  // The flags switch on the header's optional parts, so the second picture shows the fullest
  // layout next to the plain one above.
  catalog.AddFile("full_header.xml", R"(<Template extends="shell/menu/header" profile="true" shop="true" rooms="true"
                                                  mail="true" news="true"/>)");
  refill("full_header");
  Offer(*MainScreenController::Current(), {"[Event 1]", "[Event 2]", "[Event 3]", "[Event 4]", "[Event 5]", "[Event 6]",
                                           "[Event 7]", "[Private Room]", "[Small Mary]"});
  Settle();
  Screenshot("main_menu_full");
}

TEST_F(MainMenu, ButtonsReportAndLeaveTheMenuOpen) {
  // With this rank quick play picks hall 2, while the normal button reports hall 1. The differing
  // numbers prove that the second click wrote the variable again.
  player->playerRank = 201;
  AddEvent(BLOODBATH);
  LogIn();
  const TestGraph graph(R"(<Int name="number"/> <String name="type"/> <String name="event"/>
    <State name="Menu">
      <OpenMainScreen selectedLobbyNum="$number" selectedLobbyType="$type" selectedPreEventType="$event"/>
    </State>)");
  const auto menu = WaitFor<MainScreenController>();
  person.Click("[Quick Play Btn]");
  EXPECT_EQ(graph.Get<int>("number"), 2);
  EXPECT_EQ(graph.Get<std::string>("type"), "NORMAL");
  person.Click("Normal Button");
  EXPECT_EQ(graph.Get<int>("number"), 1);
  person.Click("Bloodbath Button");
  EXPECT_EQ(graph.Get<std::string>("event"), BLOODBATH);

  // Pairs each button with a pointer to the option member that it should call. A pass fills that
  // one callback and leaves the others empty, so a button wired to the wrong member would leave
  // `heard` without its name.
  const std::pair<std::string, Callback<> MainScreenOption::*> features[] = {
      {"[Event 1]", &MainScreenOption::onDailySpinClicked},
      {"[Event 2]", &MainScreenOption::onDailyQuestClicked},
      {"[Event 3]", &MainScreenOption::onHallOfFameClicked},
      {"[Event 4]", &MainScreenOption::onLeaderboardClicked},
      {"[Event 5]", &MainScreenOption::onShopClicked},
      {"[Event 6]", &MainScreenOption::onCustomizationGalleryClicked},
      {"[Event 7]", &MainScreenOption::onTitleGalleryClicked},
      {"[Private Room]", &MainScreenOption::onPrivateRoomClicked},
      {"[Small Mary]", &MainScreenOption::onSmallMaryClicked}};
  for (const auto& [name, callback] : features) {
    MainScreenOption option;
    option.*callback = Hear(name);
    Offer(*Open<MainScreenController>(option), {name});
    RunFrames(2);
    person.Click(name);
    // The exchange empties `heard` while reading it. A name left over from one pass would
    // otherwise fail the next, and a double report fails this one.
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre(name));
  }

  Open<MainScreenController>({.onBackButtonClicked = Hear("back")});
  person.PressKey(engine::Key::Escape);
  EXPECT_TRUE(heard.empty());
  // `menu` was taken before the loop reopened the screen many times, yet the flag set through it
  // governs the screen opened last. Opening the menu again thus keeps the same controller. Until
  // the flag is set, Escape does nothing; afterwards it reports "back" and closes the menu, which
  // empties the handle.
  menu->closeOnEscape = true;
  person.PressKey(engine::Key::Escape);
  EXPECT_THAT(heard, ElementsAre("back"));
  EXPECT_FALSE(menu);
}

// A rank that the configuration has no hall for is told as a closed hall is, and the menu stays as it was.
TEST_F(MainMenu, QuickPlayWithoutAHallForTheRankSaysSo) {
  player->playerRank = 301;
  LogIn();
  const TestGraph graph(R"(<Int name="number"/> <String name="type"/>
    <State name="Menu"><OpenMainScreen selectedLobbyNum="$number" selectedLobbyType="$type"/></State>)");
  const auto menu = WaitFor<MainScreenController>();
  person.Click("[Quick Play Btn]");
  Settle();
  // Still empty, because a refused quick play writes no selection to the graph.
  EXPECT_EQ(graph.Get<std::string>("type"), "");
  ASSERT_TRUE(ui::NotificationScreenController::Current());
  EXPECT_EQ(TextOf("[Title]"), "Something Went Wrong");
  EXPECT_EQ(TextOf("[Message]"), "This hall is no longer open.");
  Screenshot("main_menu_quick_play_closed");
  person.PressKey(engine::Key::Escape);
  Settle();
  EXPECT_FALSE(ui::NotificationScreenController::Current());
  // Again: the notice covers the button until its own closes it.
  person.Click("[Quick Play Btn]");
  Settle();
  // Checked before the notice is closed, so that a second click cannot reach quick play through
  // it.
  EXPECT_FALSE(person.CanClick("[Quick Play Btn]"));
  person.Click("[Ok btn]");
  Settle();
  EXPECT_FALSE(ui::NotificationScreenController::Current());
  EXPECT_TRUE(menu);
  // The graph stays in the state that opened the menu: the failed attempt has not counted as an
  // outcome of `OpenMainScreen`.
  EXPECT_EQ(graph.State(), "Menu");
}

TEST_F(MainMenu, QuickPlayNamesTheLowerOfTheRankReachedAndTheRankAfforded) {
  player->playerRank = 201;
  LogIn();
  // The rank held is 201. With 49'999 chips the affordable rank 101 is the lower, giving Bronze;
  // with 999'999 chips rank 301 is affordable, but the held rank caps it at Silver. No chips at
  // all lie below the first threshold and still name Bronze.
  for (const auto& [chips, rank] :
       {std::pair{0, "Bronze"}, {49'999, "Bronze"}, {50'000, "Silver"}, {999'999, "Silver"}}) {
    player->playerChips = chips;
    UpdatePlayer();
    Open<MainScreenController>();
    EXPECT_THAT(TextOf("[Quick Play Subtitle Label]"), HasSubstr(rank)) << chips;
  }
}

TEST_F(MainMenu, ModesGoByOrderButANewPlayerSeesTheNormalOneFirst) {
  AddEvent(BLOODBATH);
  // An event that the content presents in no way of its own.
  AddEventWithRecord("PRETILESWAP", -1);
  // BOSS and BAWANG are open and have complete buttons, yet neither list below contains them: the
  // menu leaves these two types out of the player modes.
  AddEventWithRecord("BOSS");
  AddEventWithRecord("BAWANG");
  LogIn();
  Reopen();
  EXPECT_THAT(ShownModes(),
              ElementsAre("Normal Button", "PRETILESWAP_button", "Bloodbath Button", "[Private Room]", "[Small Mary]"));
  // One match played ends the newcomer's arrangement. The normal button then gives up first place
  // to PRETILESWAP, whose order is -1, and nothing else moves.
  player->playerNormalMatchStats->matchesPlayed = 1;
  UpdatePlayer();
  Reopen();
  EXPECT_THAT(ShownModes(),
              ElementsAre("PRETILESWAP_button", "Normal Button", "Bloodbath Button", "[Private Room]", "[Small Mary]"));

  // The lookup goes by lobby name, so it must find the normal button although it is no longer the
  // first child.
  const TestGraph graph(R"(<SceneObject name="button"/>
    <State name="Find"><GetMainScreenLobbyButton lobbyName="NORMAL" result="$button"/></State>)");
  EXPECT_EQ(graph.Get<Handle<engine::SceneObject>>("button")->Name(), "Normal Button");
}

TEST_F(MainMenu, AButtonWhoseTemplateComesLateIsAppendedOnce) {
  AddEvent(BLOODBATH);
  LogIn();
  const auto normal = hub->EventModes().At("NORMAL");
  // Dropping the loaded template before the menu is rebuilt imitates one that has not arrived yet;
  // the menu must open without that button instead of failing.
  normal->EventAssetConfig()->LobbyButton().Release();
  Reopen();
  EXPECT_THAT(ShownModes(), ElementsAre("Bloodbath Button", "[Private Room]", "[Small Mary]"));
  // The first report adds the missing button at the very end, behind the fixed entries and without
  // sorting. The second must find it present and add nothing.
  for (int report = 0; report < 2; ++report) {
    normal->UpdateAssetConfig();
    Settle();
    EXPECT_THAT(ShownModes(), ElementsAre("Bloodbath Button", "[Private Room]", "[Small Mary]", "Normal Button"));
  }
}

TEST_F(MainMenu, CountersShowWhatWaits) {
  LogIn();
  const auto menu = Reopen();
  Offer(*menu, {"[Event 2]", "[Event 3]"});
  // The counter shows the sum of unclaimed and unseen quests, hence `count - 1` plus 1. At 99 it
  // is still exact, from 100 on it reads "99+", and a negative sum such as -4 + 1 is printed as it
  // is.
  for (const auto& [count, text] : {std::pair{99, "99"}, {100, "99+"}, {-3, "-3"}}) {
    hub->Player()->Quests()->unclaimedTotalQuests = count - 1;
    hub->Player()->Quests()->unseenTotalQuests = 1;
    menu->UpdateQuestNotificationCounter();
    EXPECT_EQ(TextOf("[Event 2]/Disc/[Notify Icon]/[Notify Counter]"), text);
  }
  // No update is requested this time: the icon has to vanish by itself once the sum is zero.
  hub->Player()->Quests()->unclaimedTotalQuests = hub->Player()->Quests()->unseenTotalQuests = 0;
  Settle();
  EXPECT_FALSE(person.Sees("[Notify Icon]"));

  const TestGraph graph(R"(<State name="Set"><SetNotifyCounter sceneObject="[Event 3]" counter="4"/></State>)");
  Settle();
  EXPECT_EQ(TextOf("[Notify Counter]"), "4");
}

TEST_F(MainMenu, TheShopsDotNeedsAGiftAndAnAdAndGoesWithAVisit) {
  const auto gift = MakeShared<core::ShopController::PlayerExchange>();
  gift->exchange = config->configCurrency->configCurrencyExchanges["WATCH_AD_FOR_REWARDS"] =
      MakeShared<model::ConfigCurrency::Exchange>();
  gift->exchange->exchangeID = "WATCH_AD_FOR_REWARDS";
  gift->exchange->adUnitPriorities = {"Unknown", "High"};
  gift->purchaseRemaining = 1;
  LogIn();
  // The shop shares this object with the test, so setting `purchaseRemaining` to 0 at the end
  // changes what the shop sees. It is entered after login, when the hub's shop is at hand.
  hub->Shop()->AllCurrencyExchanges()["WATCH_AD_FOR_REWARDS"] = gift;
  Offer(*Reopen(), {"[Event 5]"});
  // Nothing tells the menu to look again when an advertisement loads or a preference changes. The
  // wait of 1.5 seconds gives its own periodic check time to run.
  const auto showsDot = [this] {
    RunSeconds(1.5);
    return person.Sees("[Notify Icon]");
  };
  EXPECT_FALSE(showsDot());

  // Set before the service starts, so that the simulated ads answer the requests made during
  // initialization and registration.
  platform.Vendors().ads.automatic = true;
  services::AdmobManager::Initialize();
  Settle();
  services::AdmobManager::RegisterAllAdUnits("ad_units");
  Settle();
  EXPECT_TRUE(showsDot());
  person.Click("[Event 5]");
  EXPECT_FALSE(showsDot());
  // The visit hid the dot through this stored cooldown. Clearing it brings the dot back, as the
  // gift and the ad are both still available.
  Use<platform::Preferences>().SetInt("shop_ads_cooldown", 0);
  EXPECT_TRUE(showsDot());
  gift->purchaseRemaining = 0;
  EXPECT_FALSE(showsDot());
}

TEST_F(MainMenu, AnEventsButtonFollowsItsWindow) {
  // Must precede `AddEvent`. The event now begins at the present moment, so the first moments
  // below fall before the opening at hour 1.
  start = platform.Clock().Now();
  AddEvent(BLOODBATH);
  LogIn();
  const ui::Node button = Reopen()->GetSpawnedLobby(BLOODBATH);
  struct Moment {
    double hours;
    std::string label, duration;
    int order;
  };
  // Durations count to the nearest edge of the window, less the instant spent settling. 0.9975
  // hours are 3591 seconds, nine short of the opening, so "08s" shows. At 46.5 hours 24.5 remain
  // until hour 71, which reads in days; at 47 just under 24 remain, which reads in hours. The
  // order is 10 while open and 20 otherwise, so closed events sink behind open ones.
  const Moment moments[] = {{0.5, "Starts in", "29m 59s", 20},
                            {0.9975, "Starts in", "08s", 20},
                            {46.5, "Ends in", "1D 00h 29m", 10},
                            {47, "Ends in", "23h 59m 59s", 10},
                            {71.5, "Ended", "", 20}};
  for (const Moment& moment : moments) {
    GoTo(moment.hours);
    EXPECT_EQ(TextOf("[Date Label]"), moment.label);
    // A hidden duration counts as empty text, since its label may still hold an earlier value
    // after the event has ended.
    EXPECT_EQ(person.Sees("[Duration]") ? TextOf("[Duration]") : "", moment.duration);
    EXPECT_EQ(person.Sees("[Active]"), moment.label == "Ends in");
    EXPECT_EQ(button.Get<LobbyButtonViewController>()->GetOrder(), moment.order);
    EXPECT_TRUE(person.CanClick("Bloodbath Button"));
  }
  // Hour 73 is past the whole 72 hours, not just the window. The button stays in the menu but is
  // locked, whereas at 71.5 it could still be clicked.
  GoTo(73);
  Settle();
  EXPECT_TRUE(person.Sees("[Lock]"));
  EXPECT_FALSE(button.Get<engine::Button>()->IsInteractable());
}

TEST_F(MainMenu, ANullInAnEventsScheduleIsACountdownWithoutAWindow) {
  AddEvent(BLOODBATH);
  auto& countdowns = config->configEvent->configEvents[BLOODBATH]->eventDates->countdowns;
  // The null goes first, so code that looked at the front entry alone would miss the real schedule
  // behind it. The label must still come from that second entry.
  countdowns.insert(countdowns.begin(), nullptr);
  LogIn();
  Reopen();
  EXPECT_THAT(ShownModes(), ElementsAre("Normal Button", "Bloodbath Button", "[Private Room]", "[Small Mary]"));
  EXPECT_EQ(TextOf("[Date Label]"), "Ends in");
  EXPECT_TRUE(person.CanClick("Bloodbath Button"));
}

TEST_F(MainMenu, ThePreEventsButtonNamesTheDayAndGoesWithItsEvent) {
  AddEventWithRecord("PREKOM");
  config->seasonCounter->seasons = MakeShared<model::SeasonNames>();
  // The chained assignment leaves `seasons` pointing at the map held by the configuration, so the
  // entry added next belongs to it too.
  const auto seasons = (*config->seasonCounter->seasons)["PREKOM"] = MakeShared<model::SeasonNums>();
  (*seasons)[3] = MakeShared<model::SeasonDetail>();
  LogIn();
  const auto button = Reopen()->GetSpawnedLobby("PREKOM");
  EXPECT_EQ(TextOf("[Event Label]"), "Qualifiers");
  EXPECT_EQ(TextOf("[Day Counter]"), "Day 3");
  EXPECT_EQ(TextOf("[Day Label]"), "Saturday");
  GoTo(73);
  // The handle itself is empty: this button is removed once its event is over, unlike the
  // Bloodbath button, which remains and is locked.
  EXPECT_FALSE(button);
}

TEST_F(MainMenu, ABossButtonShowsTheFinalRewardUntilItIsWon) {
  const auto last = config->configBoss->configBossBloodBathProperties[1] =
      MakeShared<model::ConfigBoss::BossProperties>();
  // The null reward must be passed over, leaving the 2500 gems to be shown as "x2,500".
  last->bossRewards = {nullptr, MakeShared<model::GameCurrency>(model::CurrencyType::GEMS, "", 2500)};
  AddEventWithRecord("BOSS_BLOODBATH");
  LogIn();
  Reopen();
  EXPECT_EQ(TextOf("[Reward Name]"), "x2,500");
  EXPECT_FALSE(person.Sees("[New Label Container]"));
  // The configuration ends at level 1, so level 2 means that the last boss is beaten and its
  // reward is no longer on offer.
  player->playerBossBloodBathLevel = 2;
  UpdatePlayer();
  Reopen();
  EXPECT_FALSE(person.Sees("[Final Reward Container]"));
}

TEST_F(MainMenu, TheHeaderFollowsThePlayerUnlessAGraphHoldsItBack) {
  LogIn();
  const TestGraph graph(R"(<State name="Open"><OpenMainScreenHeader settingSelected="->Hold"/></State>
    <State name="Hold"><SetMainHeaderAutoUpdate isAutoUpdate="false"/></State>
    <State name="Once"><SetMainHeaderForceUpdate/></State> <On event="once" go="Once"/>)");
  const auto header = WaitFor<MainScreenHeaderController>();
  // The two seconds let a changed balance finish running to its new value before it is read.
  const auto chipsAfter = [this](int64_t chips) {
    player->playerChips = chips;
    UpdatePlayer();
    RunSeconds(2);
    return TextOf("[Chip Balance]/[Label]");
  };
  EXPECT_EQ(chipsAfter(1'234'567), "1,234,567");
  // 40 of the 100 points needed for the next level fill 0.4 of the bar.
  EXPECT_FLOAT_EQ(header->Child("[Exp Bar Fill]").Get<engine::Image>()->FillAmount(), 0.4f);
  // Choosing the settings leads the graph to "Hold", which stops the automatic updates. The chips
  // of 5 therefore do not show.
  person.Click("[Settings Btn]");
  EXPECT_EQ(chipsAfter(5), "1,234,567");
  // A forced update lets one change through and does not lift the hold: 6 appears, the 7 after it
  // does not.
  graph.Raise("once");
  EXPECT_EQ(chipsAfter(6), "6");
  EXPECT_EQ(chipsAfter(7), "6");

  person.Click("[Player Level Btn]");
  const auto panel = WaitFor<ui::InfoPanelScreenController>();
  Screenshot("level_info");
  // It points at the level and leaves the balances in sight.
  const auto screenRect = [](const ui::Node& node) { return node.RectTransform()->ScreenRect(); };
  const engine::Rect body = screenRect(panel->Child("[Screen Container]"));
  const engine::Rect arrow = screenRect(panel->Child("[Arrow]"));
  // Screen coordinates grow upwards, so the arrow's tip is at its greatest y. One unit less puts
  // the tested point inside the arrow, and it must fall on the level button.
  EXPECT_TRUE(screenRect(header->Child("[Player Level Btn]")).Contains({arrow.Center().x, arrow.Max().y - 1}));
  EXPECT_GT(screenRect(header->Child("[Chip Balance]")).Min().y, body.Max().y);
  // Raising the header twice must give the same result as once: one above the panel, not two.
  for (int times = 0; times < 2; ++times) TestGraph(R"(<State name="A"><SetMainScreenHeaderInfront/></State>)");
  EXPECT_EQ(header->SortOrder(), panel->SortOrder() + 1);
  TestGraph(R"(<State name="A"><ResetMainScreenHeaderLayer/></State>)");
  EXPECT_EQ(header->SortOrder(), 50);
}

TEST_F(MainMenu, EnergyCountsDownPointByPointUntilItIsFull) {
  player->playerStamina = 28;
  config->configCurrency->configStaminaRegenDuration = 10'000;
  LogIn();
  const auto energy = Open<MainScreenHeaderController>()->Child("[Energy Balance]").Get<engine::Button>();
  // Each pass lasts 3 + 7 seconds, exactly one regeneration of 10'000 milliseconds. After 3
  // seconds less than 7 remain, and the pattern leaves some room for time spent opening the
  // screen.
  for (const char* balance : {"28/30", "29/30"}) {
    RunSeconds(3);
    EXPECT_EQ(TextOf("[Energy Balance]/[Label]"), balance);
    EXPECT_THAT(TextOf("[Energy Regen Label]"), testing::MatchesRegex("00:0[3-6]"));
    EXPECT_TRUE(energy->IsInteractable());
    RunSeconds(7);
  }
  // After two passes the balance is 30 of 30, so there is nothing to count down to and nothing to
  // buy.
  EXPECT_FALSE(person.Sees("[Energy Regen Group]"));
  EXPECT_FALSE(energy->IsInteractable());
}

TEST_F(MainMenu, TheHeaderArrivesWithTheBalancesAsTheyStandAndEnergyBeyondItsCapacityWhole) {
  player->playerChips = 9'876'543;
  player->playerStamina = 42;
  LogIn();
  Open<MainScreenHeaderController>();
  // Far shorter than the two seconds granted to a change, so a balance that ran up from zero on
  // opening would be caught here.
  RunSeconds(0.1);
  EXPECT_EQ(TextOf("[Chip Balance]/[Label]"), "9,876,543");
  // 42 exceeds the capacity of 30, so the label drops the "/30"; it returns below once the balance
  // falls to 29.
  EXPECT_EQ(TextOf("[Energy Balance]/[Label]"), "42");
  EXPECT_FALSE(person.Sees("[Energy Regen Group]"));
  Screenshot("header_energy_beyond_capacity");

  player->playerStamina = 29;
  UpdatePlayer();
  RunSeconds(2);
  EXPECT_EQ(TextOf("[Energy Balance]/[Label]"), "29/30");
}

TEST_F(MainMenu, TheHeadersDotsAndLandingPlaces) {
  catalog.AddFile("header.xml", R"(<Template extends="shell/menu/header" profile="true" mail="true"/>)");
  (player->playerMails["gift"] = MakeShared<model::Mail>())->_id = "gift";
  LogIn();
  MainScreenHeaderController::Open("header", {});
  const auto header = WaitFor<MainScreenHeaderController>();
  Settle();
  EXPECT_EQ(TextOf("[Notify Counter]"), "1");

  struct Case {
    int level, seenFrames, opened;
    bool dot;
  };
  // The player owns one border. The dot shows when more borders are owned than were seen (1
  // against 0), or from level 5 on while the profile has not been opened. The second and third
  // cases differ in level alone, the last two in the opened flag alone.
  for (const Case& c : {Case{4, 0, 1, true}, {4, 9, 0, false}, {5, 9, 0, true}, {5, 9, 1, false}}) {
    Use<platform::Preferences>().SetInt("player.borderCount", c.seenFrames);
    Use<platform::Preferences>().SetInt("player.hasOpenedPlayerProfile", c.opened);
    player->playerLevel = c.level;
    UpdatePlayer();
    EXPECT_EQ(person.Sees("[Player Profile Notification Badge]"), c.dot);
  }

  // Chips, gems and energy have labels of their own. Other names, even an empty one, fall back to
  // the avatar, so a caller gets a landing place for them as well.
  for (const auto& [currency, parent] : {std::pair{"SYSTEM_CHIPS", "[Chip Balance]"},
                                         {"CASH_GEMS", "[Gem Balance]"},
                                         {"STAMINA_PERCENT", "[Energy Balance]"},
                                         {"TILESWAP_TOKEN", "[Player Avatar]"},
                                         {"NONSENSE", "[Player Avatar]"},
                                         {"", "[Player Avatar]"}}) {
    EXPECT_EQ(header->ResourceDisplayLabelByCurrencyType(currency)->Parent()->Name(), parent);
  }
}

}  // namespace
}  // namespace tilehaven::screens
