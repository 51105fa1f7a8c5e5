/*
 * Runs the actions that touch the device, the scene and loaded content against recording doubles,
 * and checks both the graph's state and what the doubles were asked to do. Most tests first set a
 * double or the configuration, then start a graph whose events lead to named states such as Yes,
 * No or Other. Raising "again" takes a graph back to its first state, which shows whether an
 * action listens anew. Where a service may be unready or an input unreadable, the tests check that
 * nothing reached the double.
 */
#include "actions/action_test.h"
#include "core/records/asset_config.h"
#include "model/config/config_main.h"
#include "sim/doubles/vendors/vendor_doubles.h"

namespace tilehaven::test {
namespace {

using testing::ElementsAre;
using DeviceActionTest = ActionTest;

TEST_F(DeviceActionTest, FocusListenersShareOneRelayAndStopWithTheirState) {
  // Nothing is paused, so this wait ends at once. The same action started after the two listeners
  // below stays in Run until the application comes back.
  EXPECT_EQ(Start(R"(<WaitForApplicationUnpause OnUnpausedEvent="->Yes"/>)").State(), "Yes");

  const TestGraph pause =
      StartToFinish(R"(<ApplicationPauseListener verbose="true" OnPausedEvent="->No" OnUnpausedEvent="->Yes"/>)");
  const TestGraph focus =
      StartToFinish(R"(<ApplicationFocusListener OnLoseFocusEvent="->No" OnGainFocusEvent="->Yes"/>)");
  const TestGraph waiting = Start(R"(<WaitForApplicationUnpause OnUnpausedEvent="->Yes"/>)");
  RunFrames(2);
  ASSERT_TRUE(focus.owner);
  // Reads all three graphs in one text, so a single comparison covers the order pause, focus,
  // waiting.
  const auto states = [&] { return Format("{0} {1} {2}", pause.State(), focus.State(), waiting.State()); };
  EXPECT_EQ(states(), "Run Run Run");

  world.SetFocused(false);
  world.SetPaused(true);
  EXPECT_EQ(states(), "No No Run");
  // Only the focus graph goes back to listening. The pause graph stays in No, so the return below
  // must neither move it nor log the unpausing.
  focus.Raise("again");
  world.SetPaused(false);
  world.SetFocused(true);
  EXPECT_EQ(states(), "No Yes Yes");
  EXPECT_EQ(CountLogged("Application Paused!"), 1);
  EXPECT_FALSE(Logged("Application Unpaused!"));
}

TEST_F(DeviceActionTest, NotificationsWaitForTheServiceToStart) {
  const sim::RecordingNotifications& service = platform.Vendors().notifications;
  constexpr const char* NOTIFY = R"(<CheckNotificationSystemStatus initialized="$flag"/>
      <PostLocalNotification notificationId="4" title="Tea" message="Ready"/>
      <ScheduleLocalNotification notificationId="5" scheduleMode="Delay" delay="90"/>
      <CancelNotifications notificationIds="7,6"/>)";
  // The service is not started: the flag reads false and the three calls are dropped. They are not
  // kept for later either, as the second run below leaves exactly one posted notification.
  EXPECT_FALSE(Start(NOTIFY).Get<bool>("flag"));
  EXPECT_TRUE(service.posted.empty() && service.scheduled.empty() && service.cancelled.empty());

  EXPECT_TRUE(Start(R"(<InitializePushNotification initialized="$flag"/>)").Get<bool>("flag"));
  EXPECT_TRUE(Start(NOTIFY).Get<bool>("flag"));
  EXPECT_THAT(service.posted, ElementsAre(platform::LocalNotification{4, "Tea", "Ready"}));
  // In Delay mode the number is taken as seconds from now, 90 here.
  EXPECT_EQ(service.scheduled.at(0).afterSeconds, 90);
  // Ids are cancelled in the order in which the attribute lists them, not sorted.
  EXPECT_THAT(service.cancelled, ElementsAre(7, 6));
}

TEST_F(DeviceActionTest, ATimestampIsRoundedToEvenSecondsFromLocalTime) {
  sim::RecordingNotifications& service = platform.Vendors().notifications;
  // Marks the service as started directly, without running the action that starts it.
  service.initialized = true;
  const auto ahead = [&](double seconds) { return ToText(platform.Clock().Now().AddSeconds(seconds).Ticks()); };
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, where rounding up would give
  // 3 and 4. A time in the past, a text that is no number and a tick count far out of range
  // schedule nothing.
  for (const std::string& timestamp : {ahead(2.5), ahead(3.5), ahead(-1), std::string("soon"), ToText(INT64_MAX)}) {
    Start(Format(R"(<ScheduleLocalNotification timestamp="{0}"/>)", timestamp));
  }
  // Stops the test before the indexing below if a timestamp was wrongly dropped. Exactly two of
  // the five may get through.
  ASSERT_EQ(service.scheduled.size(), 2u);
  EXPECT_EQ(service.scheduled[0].afterSeconds, 2);
  EXPECT_EQ(service.scheduled[1].afterSeconds, 4);
}

TEST_F(DeviceActionTest, SavingAScreenshotGoesThroughThePermission) {
  sim::RecordingDevice& device = platform.Device();
  // A picture has to exist before saving, since saving without one fails, as the end of this test
  // shows.
  EXPECT_EQ(Await(R"(<TakeScreenshot screenshotId="win" onScreenshotTaken="->Yes"/>)").State(), "Yes");
  // The retry flag tells the action whether the permission was already asked for, and that decides
  // between the request event and the denied event.
  const auto save = [&](bool retry) {
    return Await(Format(R"(<SaveScreenshots isRequestedPermission="{0}" canOpenAppSettings="$flag" onSuccess="->Yes"
        onError="->No" onPermissionRequested="->Other" onPermissionDenied="->Finished"/>)",
                        retry ? "true" : "false"));
  };
  // While the device says ShouldAsk, the first attempt asks and ends in Other. The second counts
  // as denied, and the flag reports that the settings can be opened.
  device.galleryPermission = platform::Permission::ShouldAsk;
  EXPECT_EQ(save(false).State(), "Other");
  const TestGraph denied = save(true);
  EXPECT_EQ(denied.State(), "Finished");
  EXPECT_TRUE(denied.Get<bool>("flag"));

  constexpr const char* OPEN = R"(<OpenAppSettings onOpenAppSettings="->Yes" onFailToOpenAppSettings="->No"/>)";
  EXPECT_EQ(Start(OPEN).State(), "Yes");
  device.canOpenAppSettings = false;
  EXPECT_EQ(Start(OPEN).State(), "No");
  // The count stays at 1, so the failed attempt did not open the settings.
  EXPECT_EQ(device.appSettingsOpened, 1);

  device.galleryPermission = platform::Permission::Granted;
  EXPECT_EQ(save(true).State(), "Yes");
  // The permission is still granted, so the error that follows comes from having no picture left.
  Start("<DestroyScreenshots/>");
  EXPECT_EQ(save(true).State(), "No");
}

TEST_F(DeviceActionTest, AShareNamesTheFirstTargetThatOccursInTheAppsName) {
  // Joins the end state and the chosen target by a blank, so a share without a target reads "No "
  // with the blank at its end.
  const auto share = [&](std::string_view targets) {
    const TestGraph graph = Await(Format(
        R"(<ShareScreenshots appTargets="{0}" shareTarget="$text" onShareSucceess="->Yes" onShareFailed="->No"/>)",
        targets));
    return graph.State() + " " + Text(graph);
  };
  EXPECT_EQ(share("social"), "No ");

  // Puts a default token in place. Before this and the two settings below, the same share failed.
  platform.Vendors().social.token.emplace();
  platform.Settings().socialAppPackage = "org.Social.App";
  platform.Device().installedApps = {"org.Social.App"};
  // The application's name is compared in lower case: "mail" does not occur in "org.social.app",
  // "social" does, and "app" would too but comes later in the list.
  EXPECT_EQ(share("mail,social,app"), "Yes social");
  // The target itself is not lowered, so "Social" with a capital is not found and the share
  // reports "others".
  EXPECT_EQ(share("Social"), "Yes others");
}

TEST_F(DeviceActionTest, VersionsCompareByTheirNumbersAsFarAsTheyCanBeRead) {
  // A text with exactly three readable numbers beats one without: "0.0.0" is newer than "9.9.x",
  // and 99999999999 is too large to read. Two unreadable texts compare by the numbers before the
  // break, so "2.x.0" beats "1.y.0", while "1.x.9" equals "1.y.0" because the 9 is not reached.
  // Parts compare as numbers, so 10 is above 9.
  const std::array<std::string, 3> cases[] = {
      {"1.2.10", "1.2.9", "newer"}, {"1.2.3", "1.2.3", "equal"},
      {"1.9.9", "2.0.0", "older"},  {"1.2", "1.2.0", "older"},
      {"1.2", "1.2.3.4", "equal"},  {"2.x.0", "1.y.0", "newer"},
      {"1.x.9", "1.y.0", "equal"},  {"0.0.0", "9.9.x", "newer"},
      {"", "0.0.0", "older"},       {"99999999999.0.0", "0.0.1", "older"},
  };
  for (const auto& [first, second, outcome] : cases) {
    // Builds its own graph, with one state for each outcome, so that the end state is the result
    // itself.
    const TestGraph graph(Format(R"(<State name="Run">
        <ApplicationVersionCompare version1="{0}" version2="{1}" older="->older" equal="->equal" newer="->newer"/>
        </State> <State name="older"/> <State name="equal"/> <State name="newer"/>)",
                                 first, second));
    EXPECT_EQ(graph.State(), outcome) << first << " against " << second;
  }
}

TEST_F(DeviceActionTest, TheDeviceAndTheSceneAreReadIntoTheGraph) {
  sim::RecordingDevice& device = platform.Device();
  for (const bool value : {true, false}) {
    // Sets both switches together, since each round expects the same answer from the two checks.
    device.info.debugBuild = device.networkReachable = value;
    const std::string expected = value ? "Yes" : "No";
    EXPECT_EQ(Start(R"(<ApplicationCheckIfDebugBuild isDebugBuildEvent="->Yes" isProdBuildEvent="->No"/>)").State(),
              expected);
    EXPECT_EQ(Start(R"(<CheckInternetConnection gotInternet="->Yes" noInternet="->No"/>)").State(), expected);
  }
  EXPECT_EQ(Text(Start(R"(<GetDeviceModel deviceModel="$text"/>)")), device.info.model);
  Start(R"(<ApplicationOpenURL url="https://example.com/help"/>)");
  EXPECT_THAT(device.openedUrls, ElementsAre("https://example.com/help"));

  constexpr const char* VERSION = R"(<GetDownloadConfig versionNumber="$text"/>)";
  // Before the login there is no configured version to read, and the action must cope with that.
  EXPECT_EQ(Text(Start(VERSION)), "");
  config->configMain->configSkipDownloadPromptVersion = "2.0.1";
  LogIn();
  EXPECT_EQ(Text(Start(VERSION)), "2.0.1");

  constexpr const char* TEMPLATE = R"(<CheckSettingScreenTemplate settingScreenTemplateName="$text"/>)";
  EXPECT_EQ(Text(Start(TEMPLATE)), "Setting Screen");
  // The template depends on the scene: the same graph gives the small variant once BossMatch is
  // loaded.
  world.ReplaceScene("BossMatch", {});
  EXPECT_EQ(Text(Start(TEMPLATE)), "Setting Screen Mini");
}

TEST_F(DeviceActionTest, DownloadSizesAddUpWhateverFails) {
  catalog.AddFile("t/catalog.xml", R"(<Catalog>
      <Bundle name="a" url="https://cdn.test/a.zip" size="1500000"><File path="a/x.txt" labels="spring"/></Bundle>
      <Bundle name="b" url="https://cdn.test/b.zip" size="500000"><File path="b/x.txt" labels="autumn"/></Bundle>
      </Catalog>)");
  // Sizes are in millions of bytes: 1500000 + 500000 gives 2. The unknown label adds nothing and
  // does not spoil the 1.5 already found.
  const std::pair<std::string, float> cases[] = {{"spring,autumn", 2}, {"spring,unknown", 1.5f}, {"", 0}};
  for (const auto& [labels, megabytes] : cases) {
    // The variable starts at 9, so a result of 0 shows that the action wrote it.
    const TestGraph graph = StartToFinish(
        Format(R"(<Set variable="$real" value="9"/><GetDownloadableSize labels="{0}" bundleSize="$real"/>)", labels));
    EXPECT_TRUE(Leaves(graph, 1)) << labels;
    EXPECT_FLOAT_EQ(graph.Get<float>("real"), megabytes);
  }
  // Only the unknown label is an error.
  EXPECT_EQ(CountLogged("ERROR!!!"), 1);
}

TEST_F(DeviceActionTest, LoadingTextsReportsCompletionOrItsError) {
  // Once and Twice count the completion events, and the state is read both right after the start
  // and after the answer has had time to arrive.
  const auto outcomes = [&](std::string_view attributes) {
    const TestGraph graph(Format(R"(<String name="why"/>
        <State name="Run"><LoadLocalizer {0} errorMessage="$why" OnComplete="done" OnError="failed"/>
          <On event="done" go="Once"/></State>
        <State name="Once"><On event="done" go="Twice"/></State> <State name="Twice"/> <State name="Failed"/>
        <On event="failed" go="Failed"/>)",
                                 attributes));
    const std::string atOnce = graph.State();
    RunFrames(ANSWER_FRAMES);
    // The error text must be filled exactly when the graph ends in Failed.
    EXPECT_EQ(Why(graph).empty(), graph.State() != "Failed");
    return atOnce + " " + graph.State();
  };
  EXPECT_EQ(outcomes(R"(label="localizers" waitForComplete="true")"), "Run Once");
  // Without waiting, completion is raised at once and again when the load ends, so a graph that
  // uses it must expect the event twice.
  EXPECT_EQ(outcomes(R"(label="localizers")"), "Once Twice");
  AllowErrors("unknown");
  // A label that cannot be loaded gets no early completion, only the error.
  EXPECT_EQ(outcomes(R"(label="unknown")"), "Run Failed");
}

TEST_F(DeviceActionTest, WaitingForAssetConfigsEndsWithTheLoadOrItsError) {
  AllowErrors("unknown");
  for (const auto label : {"asset_configs", "unknown"}) {
    const TestGraph graph =
        StartToFinish(Format(R"(<RegisterAllAssetConfigs label="{0}" waiUntilLoaded="true"/>)", label));
    EXPECT_EQ(graph.State(), "Run");
    EXPECT_TRUE(Leaves(graph, 1));
    // The event is static and outlives the graph, so the action has to take its listener off after
    // a failure as well as after a load.
    EXPECT_FALSE(core::AssetConfig::OnAllAssetConfigsLoaded().HasListeners());
  }
  EXPECT_EQ(StartToFinish(R"(<RegisterAllAssetConfigs label="" waiUntilLoaded="true"/>)").State(), "Finished");
}

TEST_F(DeviceActionTest, AClickIsHeardOnlyWhileTheStateIsActive) {
  Spawn(R"(<Object name="Panel"><Canvas/><Object name="Gong" size="200"><Image/><Button/></Object></Object>)");
  RunFrames();
  const TestGraph graph = Start(R"(<UIEventSubscriber target="Gong" onClick="leave"/> <On event="park" go="No"/>)");
  person.Click("Gong");
  EXPECT_EQ(graph.State(), "Other");
  // Goes back to listening and then leaves by another event. The next click must not move the
  // graph, which shows that leaving the state ended the subscription.
  graph.Raise("again");
  graph.Raise("park");
  person.Click("Gong");
  EXPECT_EQ(graph.State(), "No");

  // The second toggle names "." and not the button, so the block that the first one put on Gong
  // stands.
  Start(
      R"(<UIButtonBlockerToggle sceneObject="Gong" isInteractable="false"/> <UIButtonBlockerToggle sceneObject="."/>)");
  EXPECT_FALSE(person.CanClick("Gong"));
}

}  // namespace
}  // namespace tilehaven::test
