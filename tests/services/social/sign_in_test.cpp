/*
 * Runs the sign-in, profile, sharing, clipboard and link actions against doubles of the vendors
 * and the device. A typical test sets what a double will answer, enters an action in a small
 * graph, and reads the state that its event led to and the texts it wrote. Enter looks right after
 * the action began, while Settle first runs frames so that pending answers arrive. The doubles
 * keep their state through a test, so later steps build on earlier sign-ins.
 */
#include "engine/render/sprite.h"
#include "platform/vendors/unlinked.h"
#include "services/device/clipboard.h"
#include "services/services_test.h"
#include "services/social/facebook_utilities.h"

namespace tilehaven::services {
namespace {

using FacebookSDK::Utilities;
using platform::AuthAnswer;
using testing::ElementsAre;
using enum AuthAnswer::Outcome;

// These actions send success to "a" and failure to "b", so a test can compare one letter. A graph
// still in "Start" has had no event.
constexpr const char* SOCIAL_INIT = "<FacebookInit onSuccess='a' onError='b' onAppHide='c' onAppShow='d'/>";
constexpr const char* SOCIAL_LOGIN =
    "<FacebookLogin onSuccess='a' onFailed='b' permissions='email' fbToken='$x' fbUserId='$y' errorCode='$error'/>";
constexpr const char* ACCOUNT_LOGIN =
    "<GoogleLogin onSuccess='a' onFailed='b' googleToken='$x' googleUserId='$y' errorCode='$error'/>";
constexpr const char* ACCOUNT_CHECK = "<GoogleHasLogin trueEvent='a' falseEvent='b' googleToken='$x'/>";
constexpr const char* USERNAME =
    "<FacebookRequestUsername onSuccess='a' onError='b' username='$x' errorCode='$error'/>";

using SignInTest = test::ServicesTest;
using DeviceServicesTest = test::ServicesTest;

TEST_F(SignInTest, TheSocialNetworkStartsAndSignsIn) {
  const auto started = Settle(SOCIAL_INIT);
  EXPECT_EQ(started.State(), "a");
  // The first graph is still alive and listening, so covering the app moves it on from "a" to "c".
  vendors.social.onCovered(true);
  EXPECT_EQ(started.State(), "c");
  // A second start answers within Enter, with no frames run, and still activates the network
  // again.
  EXPECT_EQ(Enter(SOCIAL_INIT).State(), "a");
  EXPECT_EQ(vendors.social.activations, 2);

  // Entered before anyone has signed in. With everyFrame it raises neither event and stays in
  // "Start", but keeps $y up to date, as the checks after the login show.
  const auto watching = Enter("<FacebookHasLogin everyFrame='true' fbUserId='$y' trueEvent='a' falseEvent='b'/>");
  vendors.social.logInError = "denied";
  EXPECT_EQ(Text(Settle(SOCIAL_LOGIN), "error"), "denied");
  vendors.social.tokenAfterLogIn = {"token", "user"};
  const auto login = Settle(SOCIAL_LOGIN);
  EXPECT_EQ(login.State(), "a");
  EXPECT_EQ(Text(login, "x"), "token");
  EXPECT_EQ(watching.State(), "Start");
  EXPECT_EQ(Text(watching, "y"), "user");
  // Without everyFrame the same check raises its event at once.
  EXPECT_EQ(Enter("<FacebookHasLogin trueEvent='a' falseEvent='b'/>").State(), "a");
}

TEST_F(SignInTest, EachWayThroughTheAccountSignInEndsInOneEvent) {
  const AuthAnswer account{Done, "credential"}, user{Done, "user"}, token{Done, "token"};
  // The three answers are given to the steps in turn: choosing the account, signing in, fetching
  // the token. In each failing case the other two steps would succeed, so the error can come from
  // that one step alone.
  const struct {
    AuthAnswer account, signIn, idToken;
    std::string error;
  } cases[] = {
      {{Cancelled, ""}, user, token, "Google Sign In Cancelled"},
      {account, {Failed, "banned"}, token, "banned"},
      {account, user, {Cancelled, ""}, "TokenAsync was canceled."},
      {account, user, {Failed, "offline"}, "TokenAsync encountered an error: offline"},
      {account, user, token, ""},
  };
  // Must come before the loop, whose last case leaves a user signed in.
  EXPECT_EQ(Enter(ACCOUNT_CHECK).State(), "b");
  for (const auto& each : cases) {
    vendors.authentication.account = each.account;
    vendors.authentication.signIn = each.signIn;
    vendors.authentication.idToken = each.idToken;
    const auto graph = Settle(ACCOUNT_LOGIN);
    EXPECT_EQ(Text(graph, "error"), each.error);
    // State and both texts are compared as one string. Success gives "a" + "token" + "user". A
    // bare "b" shows that a failure writes neither text, even when just the token failed after the
    // user was known.
    EXPECT_EQ(graph.State() + Text(graph, "x") + Text(graph, "y"), each.error.empty() ? "atokenuser" : "b");
  }
  // The text of the account answer is what the sign-in step was handed as its credential.
  EXPECT_EQ(vendors.authentication.credential, "credential");
  EXPECT_EQ(Text(Settle(ACCOUNT_CHECK), "x"), "token");
}

TEST_F(SignInTest, WithNoServiceLinkedEveryActionFailsAndNoneHangs) {
  // Takes the place of the doubles, so nothing set on them answers the actions below.
  platform::ProvideUnlinkedVendors();
  // An action that never answered would leave its graph in "Start". The ad registration is given
  // no failure event here, so a Raise follows it: reaching "b" shows that it let the next action
  // run.
  for (const char* action :
       {SOCIAL_INIT, SOCIAL_LOGIN, ACCOUNT_LOGIN, ACCOUNT_CHECK, USERNAME, "<AppleQuickLogin onFailed='b'/>",
        "<AppleGetCredential errorEvent='b'/>", "<FirebaseInitAction onError='b'/>",
        "<RegisterAllAdUnits label='ad_units'/><Raise event='b'/>", "<PlayAd name='Rewarded_High' onError='b'/>"}) {
    EXPECT_EQ(Settle(action).State(), "b") << action;
  }
  EXPECT_TRUE(test::Logged("No sign-in service is linked."));
}

TEST_F(SignInTest, TheProfileNameIsAskedForUntilItIsKnown) {
  // An object without a name, text that is not JSON, and JSON that is not an object all end in the
  // same error.
  for (const char* body : {"{}", "<html>", "null"}) {
    vendors.social.answers["me?fields=name"] = {"", body};
    EXPECT_EQ(Text(Settle(USERNAME), "error"), "Cannot find name") << body;
  }
  vendors.social.answers["me?fields=name"] = {"", R"({"id": "1", "name": "Mei"})"};
  EXPECT_EQ(Text(Settle(USERNAME), "x"), "Mei");
  // With the list of queries emptied, a later one would show. The stored name is given without
  // asking the network, yet a frame later and not within Enter, so the graph is still in "Start"
  // at first.
  vendors.social.queries.clear();
  const auto stored = Enter(USERNAME);
  EXPECT_EQ(stored.State(), "Start");
  RunFrames();
  EXPECT_EQ(Text(stored, "x"), "Mei");
  EXPECT_TRUE(vendors.social.queries.empty());
}

TEST_F(SignInTest, ABrokenProfilePictureLeavesTheEarlierOne) {
  const std::vector<uint8_t> png = engine::Bitmap(200, 130).EncodePng();
  // A reference into the double's table, so each change to the body below alters what the next
  // request receives.
  auto& answer = vendors.social.answers["me/picture?type=square&height=128&width=128"];
  const auto fetch = [&](bool force) {
    Shared<engine::Sprite> picture;
    // The callback writes to a local variable by reference, so the answer has to arrive in the
    // frames run before the return.
    Utilities::GetProfilePictureAsync({NO_OWNER, [&](const auto& received) { picture = received; }}, {}, force);
    RunFrames();
    return picture;
  };
  answer.body.assign(png.begin(), png.end());
  const auto first = fetch(false);
  // The 200 by 130 picture comes out as a square of 128, the size that the request names.
  EXPECT_EQ(first->Size(), engine::Vec2(128));
  answer.body = "no picture";
  // A forced fetch goes to the network and gives nothing for the broken body. The unforced one
  // after it still gives the very sprite of the first fetch, so the failure did not overwrite it.
  EXPECT_FALSE(fetch(true));
  EXPECT_EQ(fetch(false), first);
}

TEST_F(SignInTest, ScreenshotsAreSharedOnlyWhenSignedInWithTheApp) {
  std::vector<bool> results;
  // Called three times: signed in without the app, signed in with it, and with the app but signed
  // out.
  const auto share = [&] {
    Utilities::ShareScreenshot(
        {NO_OWNER, [&](bool shared, const auto&) { results.push_back(shared); }},
        {MakeShared<engine::Sprite>(engine::Bitmap(2, 2)), MakeShared<engine::Sprite>(engine::Bitmap(3, 3))});
  };
  platform.Settings().socialAppPackage = "example.social";
  vendors.social.token = {"token", "user"};
  share();
  platform.Device().installedApps = {"example.social"};
  share();
  vendors.social.token.reset();
  share();
  RunFrames();
  // The order is that of the answers, not of the calls. The second call is the one that succeeds,
  // but its answer comes after both refusals.
  EXPECT_THAT(results, ElementsAre(false, false, true));
  // Named in one millisecond, and still apart.
  const auto& images = platform.Device().sharedImages.at(0).images;
  EXPECT_EQ(images.at(0).name, "Tilehaven_1749281400000.png");
  EXPECT_EQ(images.at(1).name, "Tilehaven_1749281400001.png");
}

TEST_F(DeviceServicesTest, ACopyIsConfirmedWithAToast) {
  Clipboard::CopyToClipboard("abc");
  EXPECT_EQ(Clipboard::GetTextFromClipboard(), "abc");
  EXPECT_THAT(platform.Device().toasts, ElementsAre("Successfully copied to clipboard: abc"));
}

TEST_F(DeviceServicesTest, TheWebPageOpensAlsoWhenTheAppsLinkIsRefused) {
  platform.Settings().storeLinkScheme = "shop";
  platform.Settings().storeWebHost = "shop.test";
  Enter("<OpenAppStore androidAppId='a b'/><OpenFacebookApp facebookId='7' fallbackLink='https://social.test/7'/>");
  // Neither app link is among the opened addresses, just the web page that stands in for each. The
  // blank in the id is escaped, so "a b" becomes "a%20b".
  EXPECT_THAT(platform.Device().openedUrls,
              ElementsAre("https://shop.test/store/apps/details?id=a%20b", "https://social.test/7"));
}

}  // namespace

}  // namespace tilehaven::services
