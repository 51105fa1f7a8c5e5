/*
 * Drives AdmobManager and the ad actions of a graph against scripted ads. A registered unit asks
 * for loads, which wait in ads.pending until the test fills or fails them, and the test also opens
 * and closes the ads by hand. News of an ad reaches the requester with a later frame, so RunFrames
 * stands between such a step and its check. In the graph that Play makes, the state names the last
 * event: a for shown, b for reward, c for closed, d for error, and Start while none has come.
 */
#include "services/ads/admob_manager.h"
#include "services/ads/queue_inventories.h"
#include "services/services_test.h"

namespace tilehaven::services {
namespace {

using test::Logged;

class AdsTest : public test::ServicesTest {
 public:
  // A unit named "Unit", whose first loads have been asked for.
  Shared<IAdInventoryManager> Register(AdType type, int inventory) {
    AdmobManager::Initialize();
    AdmobManager::RegisterAdUnit(MakeShared<AdUnit>("Unit", type, "unit-id", "", inventory));
    RunFrames();
    return AdmobManager::GetAdInventoryByName("Unit");
  }
  Shared<sim::ScriptedAd> Fill() {
    const auto ad = ads.Fill();
    RunFrames();
    return ad;
  }
  test::TestGraph Play() {
    return Settle(R"(<PlayAd name="Unit" adSourceName="$x" onShow="a" onReward="b" onClose="c" onError="d"
                             rewardType="$y" rewardAmount="$number" error="$error"/>)");
  }
  test::TestGraph LoadBanner() { return Settle("<LoadAd name='Unit' onSuccess='a' onError='d' error='$error'/>"); }

  sim::ScriptedAds& ads = vendors.ads;
};

TEST_F(AdsTest, TheContentsUnitsAreFoundOnceTheServiceHasStarted) {
  ads.startsAtOnce = false;
  ads.adapters = {{"Slow", false}};
  platform.Device().info.debugBuild = true;
  Settle("<InitAdmob/><RegisterAllAdUnits label='ad_units'/>");
  EXPECT_FALSE(AdmobManager::GetAdInventoryByName("Rewarded_Low"));
  EXPECT_EQ(Text(Play(), "error"), "Ad Inventory Unit is not available");

  ads.Start();
  RunFrames();
  EXPECT_EQ(ads.startRequests, 1);
  EXPECT_TRUE(Logged("Adapter: Slow not ready."));
  EXPECT_TRUE(ads.pending.empty());
  // Starting the service asks for no ad by itself, as the empty pending list shows. The refresh by
  // name is what sends this inventory's two requests.
  Enter("<RefreshRewardedAdInventory name='Rewarded_Low'/>");
  ASSERT_EQ(ads.pending.size(), 2u);
  EXPECT_EQ(ads.pending[0].unitId, "sample/android/rewarded");

  // The type and each name are joined to a unit name, so Rewarded and Low look for Rewarded_Low.
  // The check looks once on entry, hence the "again" event after the two fills.
  const auto check = Enter(R"(<CheckAdInventory type="Rewarded" names="None, High, Low" adUnitName="$x"
                                                availableAd="$count" verbose="true"/>)");
  EXPECT_EQ(Text(check, "x"), "");
  Fill();
  Fill();
  check.Raise("again");
  EXPECT_EQ(Text(check, "x"), "Rewarded_Low");
  EXPECT_EQ(check.Get<int>("count"), 2);
}

TEST_F(AdsTest, AReplacedInventoryStillAnswersItsRequester) {
  EXPECT_FALSE(AdmobManager::RegisterAdUnit(MakeShared<AdUnit>("No Id", AdType::Rewarded, "", "", 1)));
  const auto firstUnit = Register(AdType::Rewarded, 1)->GetAdUnit();
  const auto graph = Play();
  const auto second = Register(AdType::Rewarded, 1);
  EXPECT_TRUE(Logged("Duplicate AdUnit with name Unit."));
  // The waiting graph belongs to the first inventory, whose request is still pending after its
  // name has passed to the second. The fill therefore still has to be shown.
  EXPECT_TRUE(Fill()->shown);
  // The name now leads to another unit, so unregistering by the old unit must not remove the new
  // one.
  EXPECT_FALSE(AdmobManager::UnregisterAdUnit(firstUnit));
  Enter("<UnregisterAdUnit name='Unit'/>");
  EXPECT_FALSE(AdmobManager::GetAdInventoryByName("Unit"));
  EXPECT_FALSE(second->Disposed());
}

TEST_F(AdsTest, ARewardedAdReportsShowRewardAndCloseAndIsReplaced) {
  const auto inventory = Register(AdType::Rewarded, 2);
  const auto ad = Fill();
  Fill();
  const auto graph = Play();
  EXPECT_TRUE(ad->shown);
  EXPECT_EQ(inventory->AvailableCount(), 1);
  EXPECT_TRUE(ads.pending.empty());

  // Opening alone changes nothing in the graph; the event is delivered with the next frame.
  ad->Open();
  EXPECT_EQ(graph.State(), "Start");
  RunFrames();
  EXPECT_EQ(graph.State(), "a");
  // The close comes before the reward here, yet the graph must see b first and c one frame later.
  // Were the close passed on at once, the player would leave the ad before the reward counted.
  ad->Close();
  ad->Reward({"coins", 2.5});
  RunFrames();
  EXPECT_EQ(graph.State(), "b");
  EXPECT_EQ(Text(graph, "y"), "coins");
  EXPECT_EQ(graph.Get<float>("number"), 2.5f);
  RunFrames();
  EXPECT_EQ(graph.State(), "c");
  EXPECT_EQ(ads.pending.size(), 1u);
}

TEST_F(AdsTest, AnInterstitialClosesTwiceAndIsReplacedOnlyAfterwards) {
  Register(AdType::Interstitial, 1);
  const auto ad = Fill();
  const auto graph = Play();
  EXPECT_EQ(Text(graph, "x"), "Scripted Ads");
  // For an interstitial, opening already raises the close event. The replacement is not requested
  // until the ad has really closed.
  ad->Open();
  RunFrames();
  EXPECT_EQ(graph.State(), "c");
  EXPECT_TRUE(ads.pending.empty());

  // Moves the graph out of c, so that the second close can be told from the first.
  graph.Raise("a");
  ad->Close();
  RunFrames();
  EXPECT_EQ(graph.State(), "c");
  EXPECT_TRUE(ad->destroyed);
  EXPECT_EQ(ads.pending.size(), 1u);
}

TEST_F(AdsTest, AnInterstitialThatIsNeverSeenDoesNotBlockTheNext) {
  Register(AdType::Interstitial, 1);
  const auto failing = Fill();
  const auto graph = Play();
  failing->FailToShow("no window");
  RunFrames();
  EXPECT_EQ(Text(graph, "error"), "no window");
  // The error is passed on first, and the ad is destroyed one frame after it.
  EXPECT_FALSE(failing->destroyed);
  RunFrames();
  EXPECT_TRUE(failing->destroyed);

  const auto stale = Fill();
  // An ad that can no longer be shown counts as closed for the requester and is destroyed.
  stale->canShow = false;
  EXPECT_EQ(Play().State(), "c");
  EXPECT_TRUE(stale->destroyed);

  // The requester disappears while it waits. The ad that then arrives for it is destroyed, and one
  // new request takes its place.
  Play().owner->DestroyNow();
  EXPECT_TRUE(Fill()->destroyed);
  EXPECT_EQ(ads.pending.size(), 1u);
}

TEST_F(AdsTest, ARequesterWhoCannotBeServedGetsAnError) {
  // The text ends in a space because there is no ad whose type could be named; compare the
  // banner's message, which ends in BannerView.
  const std::string nothing = "AdUnit Unit returns an unrecognized ad type ";
  Register(AdType::Rewarded, 0);
  EXPECT_EQ(Text(Play(), "error"), nothing);

  const auto inventory = Register(AdType::Rewarded, 2);
  const auto first = Play();
  const auto second = Play();
  // Requesters who wait are counted below zero: no loaded ad and two waiting give -2. One failed
  // load answers the one who came first, and the second goes on waiting.
  EXPECT_EQ(inventory->AvailableCount(), -2);
  ads.Fail("no fill");
  RunFrames();
  EXPECT_TRUE(Logged("Failed to load ads Unit due to no fill. Consecutive failed load: 1"));
  EXPECT_EQ(Text(first, "error"), nothing);
  EXPECT_EQ(second.State(), "Start");

  AdmobManager::UnregisterAllAdUnits();
  std::string refusal;
  // Asked directly, the unregistered inventory refuses with a text of its own. The late fill is
  // not shown but ends the second wait with an error, which brings the count back to 0.
  inventory->Consume({}, {NO_OWNER, [&](const std::string& text) { refusal = text; }});
  EXPECT_FALSE(Fill()->shown);
  EXPECT_EQ(Text(second, "error"), nothing);
  EXPECT_EQ(refusal, "No rewarded ads available yet. Please try again later.");
  EXPECT_EQ(inventory->AvailableCount(), 0);
}

TEST_F(AdsTest, OneBannerIsLoadedShownHiddenAndStopped) {
  Register(AdType::Banner, 1);
  const auto first = LoadBanner();
  EXPECT_EQ(first.State(), "Start");
  // A second load of the same unit succeeds at once, even though the banner has not been filled,
  // and creates no second banner.
  EXPECT_EQ(LoadBanner().State(), "a");
  ASSERT_EQ(ads.banners.size(), 1u);
  const auto banner = ads.banners[0];
  banner->Fill();
  RunFrames(2);
  EXPECT_EQ(first.State(), "a");
  EXPECT_TRUE(banner->visible);
  EXPECT_EQ(Text(Play(), "error"), "AdUnit Unit returns an unrecognized ad type BannerView");
  Enter("<SetBannerAdVisibility name='Unit' visible='false'/><StopAd name='Unit'/>");
  EXPECT_FALSE(banner->visible);
  EXPECT_TRUE(banner->destroyed);

  const auto next = LoadBanner();
  // The stopped banner reports a failure after a new load has begun. It must not end the new
  // requester's wait; only the failure of the second banner does.
  banner->Fail("late");
  RunFrames(2);
  EXPECT_EQ(next.State(), "Start");
  ads.banners.at(1)->Fail("no fill");
  RunFrames(2);
  EXPECT_EQ(next.State(), "d");
  EXPECT_TRUE(ads.banners.at(1)->destroyed);
}

}  // namespace

}  // namespace tilehaven::services
