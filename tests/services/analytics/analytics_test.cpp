/*
 * Checks what reaches the analytics, crash report, attribution and push vendors when graph actions
 * and FirebaseService are used. Nothing goes out until the dependency check has succeeded, which
 * START asks for. SEND then runs one action after the other, and the recorded calls of the
 * scripted vendors are compared.
 */
#include "services/analytics/firebase_service.h"
#include "services/services_test.h"

namespace tilehaven::services {
namespace {

using platform::DependencyStatus;
using sim::RecordedEvent;
using testing::ElementsAre;

class AnalyticsTest : public test::ServicesTest {
 public:
  static constexpr const char* START = "<FirebaseInitAction onSuccess='a' onError='b' errorCode='$error'/>";
  // The second SetUserId carries no id. The user is still u1 afterwards, so such a call leaves the
  // earlier id alone.
  static constexpr const char* SEND = R"(<LogAnalyticEvent eventName="plain"/><SetUserId userId="u1"/><SetUserId/>
    <LogCrashlyticEvent eventName="line"/><SetUserProperty propName="rank" propValue="3"/>
    <LogCustomCrashlyticVariable key="k" value="v"/>)";

  bool SentNothing() const {
    return vendors.analytics.events.empty() && vendors.analytics.userId.empty() &&
           vendors.analytics.properties.empty() && vendors.crashReports.lines.empty() &&
           vendors.crashReports.keys.empty();
  }
};

TEST_F(AnalyticsTest, StaysSilentUntilACheckSucceeds) {
  vendors.analytics.status = DependencyStatus::OutOfDate;
  EXPECT_EQ(Text(Settle(START), "error"), "OutOfDate");
  vendors.analytics.status = std::nullopt;
  EXPECT_EQ(Settle(START).State(), "b");
  Enter(SEND);
  EXPECT_FALSE(FirebaseService::InitializeFCM());

  vendors.analytics.status = DependencyStatus::Available;
  EXPECT_EQ(Settle(START).State(), "a");
  EXPECT_EQ(Enter(START).State(), "a");
  // Four starts make three checks: the two that fail are repeated on the next start, while the
  // success is remembered and answers the last start at once.
  EXPECT_EQ(vendors.analytics.checks, 3);
  // What was sent before the success is dropped, not kept for later.
  EXPECT_TRUE(SentNothing());

  Enter(SEND);
  EXPECT_EQ(vendors.analytics.userId, "u1");
  EXPECT_EQ(vendors.crashReports.userId, "u1");
  EXPECT_EQ(vendors.analytics.properties.at("rank"), "3");
  EXPECT_EQ(vendors.crashReports.keys.at("k"), "v");
  EXPECT_THAT(vendors.crashReports.lines, ElementsAre("line"));
}

TEST_F(AnalyticsTest, ParametersGoAsTextInTheirOrder) {
  Settle(START);
  // The key z stands before a, so a container that sorts its keys would show up here. A flag is
  // written as True.
  FirebaseService::LogEvent("code", {{"z", 3}, {"a", true}});
  // A repeated key keeps its first place and takes its last value: a, b, a with 1, 2, 3 gives a=3,
  // b=2.
  Enter(R"(<LogAnalyticEvent_Multiple eventName="many" parameters="a, b, a" values="1, 2, 3"/>
    <LogAnalyticEvent_3 eventName="three" param1="c" value1="1" param2="b" value2="2" param3="a" value3="3"/>
    <SendCustomEvent eventName="install" key="k" value="v"/>)");
  EXPECT_THAT(vendors.analytics.events, ElementsAre(RecordedEvent{"code", {{"z", "3"}, {"a", "True"}}},
                                                    RecordedEvent{"many", {{"a", "3"}, {"b", "2"}}},
                                                    RecordedEvent{"three", {{"c", "1"}, {"b", "2"}, {"a", "3"}}}));
  EXPECT_THAT(vendors.attribution.events, ElementsAre(RecordedEvent{"install", {{"k", "v"}}}));
}

TEST_F(AnalyticsTest, ADebugBuildSendsNothingButKeepsThePushTokenOutOfTheLog) {
  platform.Device().info.debugBuild = true;
  // The start still reports success in a debug build, so a graph that waits for it can go on.
  EXPECT_EQ(Settle(START).State(), "a");
  Enter(std::string(SEND) + "<FirebaseFcmInitAction/>");
  EXPECT_TRUE(SentNothing());
  vendors.push.SendToken("secret-token");
  RunFrames();
  EXPECT_EQ(FirebaseService::FCMToken(), "secret-token");
  EXPECT_FALSE(test::Logged("secret-token"));
}

TEST_F(AnalyticsTest, DeepLinksAreLoggedWhileTheListenerLives) {
  const auto listener = Spawn("<Object><DeepLinkInit/></Object>");
  RunFrames();
  // The value holds braces, which must reach the log as they are and not be taken for a
  // placeholder.
  const platform::DeepLink link{"game://join?room={7}", "room={7}", {{"room", "{7}"}}};
  vendors.deepLinks.Activate(link);
  listener->DestroyNow();
  vendors.deepLinks.Activate(link);
  // The link is activated twice, but the second time after the listener was destroyed, which
  // leaves one line.
  EXPECT_EQ(test::CountLogged("room {7}"), 1);
}

}  // namespace

}  // namespace tilehaven::services
