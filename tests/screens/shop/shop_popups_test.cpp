/*
 * Drives the shop's popups: the item popup, the purchase and random reward summaries, the timed
 * offer popup and the busy screen. The fixture offers one pack and logs in; tests add offers, send
 * them, then open a screen directly or through a small state graph. They click its buttons and
 * check labels, icons and the order of the callbacks gathered in heard. Where a test changes
 * config, player or offers, it has to do so before the login or sending that passes them on.
 */
#include "screens/shop/shop_popups.h"

#include "core/player/player_controller.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "model/config/config_avatar.h"
#include "model/config/game_config.h"
#include "model/player/player.h"
#include "model/player/quest.h"
#include "screens/shop/shop_test.h"

namespace tilehaven::screens {
namespace {

using model::CurrencyType;
using testing::ElementsAre;

// CHIPS_SMALL gives chips, GEMS and CASH_GEMS, so a single pack covers both gem types in the icon
// checks.
class ShopPopups : public test::ShopTest {
 protected:
  ShopPopups() {
    Offer("CHIPS_SMALL", {"chips"},
          R"({"displayTitle": "chips", "spriteInfo": {"spriteName": "chips_small"}, "hot": true})",
          {{"CHIPS", 1000}, {"GEMS", 20}, {"CASH_GEMS", 5}});
    LogIn();
    SendOffers();
  }

  // The icons of the pack's lines, by the name of their sprite's file.
  std::vector<std::string> PackIcons(const ui::ViewController& screen) const {
    std::vector<std::string> icons;
    for (const auto& line : screen.Owner().FindDescendant("[Pack Resources]")->Children()) {
      const auto sprite = line->FindDescendant("[Item Icon]")->Get<engine::Image>()->GetSprite();
      // Sprites are compared with the loaded assets themselves. A line left with the default icon
      // reads as none, and a sprite that is none of these three reads as other.
      icons.push_back(sprite == catalog.LoadNow<engine::Sprite>("art/currency/default_icon") ? "none"
                      : sprite == catalog.LoadNow<engine::Sprite>("art/currency/chips_icon") ? "chips"
                      : sprite == catalog.LoadNow<engine::Sprite>("art/currency/gems_icon")  ? "gems"
                                                                                             : "other");
    }
    return icons;
  }
};

TEST_F(ShopPopups, TheItemPopupHandsItsExchangeBackAndStaysOpen) {
  // The id goes in through $id and comes back through the same variable. The closed event is
  // handled only in the Confirmed state, so the graph ends in Closed only if confirming came
  // first.
  const test::TestGraph graph(R"(
    <String name="id" value="CHIPS_SMALL"/>
    <State name="Ask"><OpenShopItemPopupScreen exchangeId="$id" onConfirm="confirmed" onClose="closed"/>
      <On event="confirmed" go="Confirmed"/></State>
    <State name="Confirmed"><On event="closed" go="Closed"/></State>
    <State name="Closed"/>)");
  const auto popup = WaitFor<ShopItemPopupScreenController>();
  Settle();
  EXPECT_EQ(TextOf("[Banner Label]"), "Chips");
  EXPECT_EQ(TextOf("[Description Label]"), "A stack of chips for the tables.");
  EXPECT_EQ(TextOf("[Item Group]/[Bonus Label]"), "Enough for a few tables");
  EXPECT_EQ(TextOf("[Confirm Btn]/[Price Label]"), "20");
  // In this popup the GEMS line keeps the default icon, and just the CASH_GEMS line gets the gems
  // icon.
  EXPECT_THAT(PackIcons(*popup), ElementsAre("chips", "none", "gems"));
  Photograph("shop_item_popup");

  // Emptied while the popup is open, so that finding the id again below proves that confirming
  // wrote it back.
  graph.Get<std::string>("id") = "";
  person.Click("[Confirm Btn]");
  EXPECT_EQ(graph.State(), "Confirmed");
  EXPECT_EQ(graph.Get<std::string>("id"), "CHIPS_SMALL");
  // Confirming reports the exchange but leaves the popup up; the close button is what ends it.
  EXPECT_TRUE(ShopItemPopupScreenController::Current());
  person.Click("[Close Btn]");
  Settle();
  EXPECT_EQ(graph.State(), "Closed");
}

// Both offers have the same tags and rewards, so only the id makes the difference. The ad's popup
// folds the group into one line per currency and hides the amounts, while the box lists each
// reward.
TEST_F(ShopPopups, RandomRewardsAreMysteriesOnlyBehindTheAd) {
  auto group = MakeShared<model::ConfigAvatar::RandomRewardProperties>();
  for (const auto& [type, amount] :
       {std::pair{CurrencyType::CHIPS, 100}, {CurrencyType::CHIPS, 300}, {CurrencyType::STAMINA, 5}}) {
    group->randomRewards.push_back(MakeShared<model::ConfigAvatar::RandomReward>(
        model::ConfigAvatar::RandomReward{MakeShared<model::GameCurrency>(type, "", amount)}));
  }
  config->configAvatar->configRandomRewardGroups["LUCKY"] = group;
  for (const char* id : {"WATCH_AD_FOR_REWARDS", "LUCKY_BOX"}) {
    const auto offer = Offer(id, {"watch_ad", "mystery_gift"}, R"({"displayTitle": "chips"})", {});
    // UNKNOWN has no group in the config and adds no line to either popup.
    offer->exchange->detailedCurrenciesObtained = {{"RANDOM_REWARD", {{"LUCKY", 1}, {"UNKNOWN", 1}}}};
  }
  const auto weekly = MakeShared<model::QuestGroup>();
  // The map and the local pointer share one quest, so the fields set below also show in the group.
  const auto quest = weekly->quests["COLLECT_MYSTERY_GIFT"] = MakeShared<model::Quest>();
  quest->questID = "COLLECT_MYSTERY_GIFT";
  quest->questProgress = 2;
  quest->questRequirement = 5;
  quest->questRewards = {MakeShared<model::GameCurrency>(CurrencyType::GEMS, "", 50)};
  player->playerQuestGroups.emplace()["WEEKLY_QUESTS"] = weekly;
  weekly->questGroupID = "WEEKLY_QUESTS";
  // The fixture's login came before the reward group and the quest existed, so the player logs in
  // once more.
  LogIn();
  SendOffers();

  // Looks up the current popup on each call, so the same lambda also reads the one opened second.
  const auto amounts = [this] {
    std::vector<std::string> shown;
    for (const auto& line :
         ShopItemPopupScreenController::Current()->Owner().FindDescendant("[Pack Resources]")->Children()) {
      shown.push_back(TextOf(*line->FindDescendant("[Amount Label]")));
    }
    return shown;
  };
  const auto popup = Open<ShopItemPopupScreenController>({.itemId = "WATCH_AD_FOR_REWARDS"});
  Settle();
  EXPECT_THAT(amounts(), ElementsAre("?", "?"));
  // Three rewards make two lines: the two chip rewards share one, and stamina is the other.
  EXPECT_THAT(PackIcons(*popup), ElementsAre("chips", "other"));
  EXPECT_EQ(TextOf("[Confirm Btn]/Label"), "Watch");
  // The numbers are the quest's progress of 2, its requirement of 5 and its reward of 50 gems.
  EXPECT_EQ(TextOf("[Quest Label]"), "Collect gifts: 2/5 for 50 more");
  Photograph("shop_mystery_gift");

  ShopItemPopupScreenController::Open({.itemId = "LUCKY_BOX"});
  Settle();
  EXPECT_THAT(amounts(), ElementsAre("100", "300", "5"));
}

// None of the three screens stays open without its exchange; each calls its close callback exactly
// once, in the order in which they were opened.
TEST_F(ShopPopups, AnUnknownExchangeClosesThePopups) {
  test::AllowErrors("No such item available. Close the Screen");
  ShopItemPopupScreenController::Open({.itemId = "NOPE", .onClose = Hear("popup closed")});
  ShopPurchaseSummaryScreenController::Open({.itemId = "NOPE", .onClose = Hear("summary closed")});
  test::AllowErrors("No such exchange available. Closing IAP Popup Screen");
  IAPPopupScreenController::Open({.exchangeID = "NOPE", .onClose = Hear("offer closed")});
  Settle();
  // The summary's graph waits for its one callback, so it hears it once even for an exchange that has gone.
  EXPECT_THAT(heard, ElementsAre("popup closed", "summary closed", "offer closed"));
  EXPECT_FALSE(ShopPurchaseSummaryScreenController::Current());
}

TEST_F(ShopPopups, ThePurchaseSummaryAppliesTheHeldBackRecord) {
  using namespace model::request;
  using namespace model::response;
  // The reply holds a changed copy of the player, so the 1000 chips exist only in the response
  // until the client applies it.
  server.Answer<RequestExchangeCurrency, ResponseExchangeCurrency>([this](const auto&, auto& reply) {
    reply.responsePlayer = PlayerCopy();
    reply.responsePlayer->playerChips += 1000;
  });
  const int64_t before = hub->Player()->Chips();
  hub->Shop()->RequestBuyItem(MakeShared<RequestExchangeCurrency>("CHIPS_SMALL"), false, {}, {});
  Settle();
  // The reply has arrived by now but the balance hasn't moved. Without this check the final one
  // could pass even if the purchase had been applied at once.
  ASSERT_EQ(hub->Player()->Chips(), before);

  Open<ShopPurchaseSummaryScreenController>(
      {"CHIPS_SMALL", "Exchange complete", "These are now yours:", Hear("confirmed")});
  RandomRewardSummaryScreenController::Open({"GEMS", 50, "Lucky!", "A mystery reward:", Hear("random")});
  Settle();
  const auto summary = ShopPurchaseSummaryScreenController::Current();
  const auto random = RandomRewardSummaryScreenController::Current();
  ASSERT_TRUE(summary && random);
  // The random reward has an object of its own, so it lies over the purchase summary without
  // replacing it.
  EXPECT_NE(&summary->Owner(), &random->Owner());
  // Unlike the item popup, the summary draws GEMS and CASH_GEMS with the same icon.
  EXPECT_THAT(PackIcons(*summary), ElementsAre("chips", "gems", "gems"));
  EXPECT_THAT(PackIcons(*random), ElementsAre("gems"));
  Photograph("shop_random_reward");

  // Both screens have a button of this name, so each is looked up below its own screen instead of
  // by name alone.
  person.Click(*random->Owner().FindDescendant("[Confirm Btn]"));
  Settle();
  person.Click(*summary->Owner().FindDescendant("[Confirm Btn]"));
  Settle();
  EXPECT_THAT(heard, ElementsAre("random", "confirmed"));
  EXPECT_EQ(hub->Player()->Chips(), before + 1000);
}

TEST_F(ShopPopups, TheOfferPopupCountsItsHoursDown) {
  const auto offer =
      Offer("STARTER", {"popup"}, R"({"displayTitle": "starter", "spritesInfo": [{"spriteName": "starter"}]})");
  offer->exchange->costType = "USCENTS";
  offer->exchange->costAmount = 499;
  offer->expiry = hub->GetServerTime() + TimeSpan::FromHours(26);
  SendOffers();
  Open<IAPPopupScreenController>({.exchangeID = "STARTER", .onBuy = Hear("buy"), .onClose = Hear("closed")});
  // Whole days count as hours.
  EXPECT_THAT(TextOf("[Time Left]"), testing::MatchesRegex("25:59:5[0-9]"));
  EXPECT_EQ(TextOf("[Cost]"), "USD $4.99");
  EXPECT_EQ(TextOf("[Banner Label]"), "Starter Offer");
  Photograph("shop_offer");
  person.Click("[Buy Btn]");
  Settle();
  // Buying also closes the popup, and the buy callback comes first.
  EXPECT_THAT(heard, ElementsAre("buy", "closed"));

  heard.clear();
  // The popup's own end counts ahead of the offer's expiry, which is still about 26 hours off.
  offer->popupExpiry = hub->GetServerTime() + TimeSpan::FromMinutes(90);
  SendOffers();
  Open<IAPPopupScreenController>({.exchangeID = "STARTER", .onClose = Hear("closed")});
  EXPECT_THAT(TextOf("[Time Left]"), testing::MatchesRegex("01:29:5[0-9]"));
  // The popup holds the shop's own record, so a later end reaches it.
  hub->Shop()->AllCurrencyExchanges().At("STARTER")->popupExpiry = hub->GetServerTime() + TimeSpan::FromSeconds(2);
  // Two seconds are left: after one the popup is still open, and after two and a half it has
  // closed by itself.
  RunSeconds(1);
  EXPECT_TRUE(heard.empty());
  RunSeconds(1.5);
  EXPECT_THAT(heard, ElementsAre("closed"));
}

// Covers both ways to reach zero: an offer that runs out while its popup is open, and one that
// ended 30 seconds before. Neither shows a negative time.
TEST_F(ShopPopups, TheItemsTimeLeftStopsAtZero) {
  const auto ending = Offer("LAST_CALL", {"chips"}, R"({"displayTitle": "chips"})");
  ending->expiry = hub->GetServerTime() + TimeSpan::FromSeconds(20);
  Offer("TOO_LATE", {"chips"}, R"({"displayTitle": "chips"})")->expiry =
      hub->GetServerTime() - TimeSpan::FromSeconds(30);
  SendOffers();
  Open<ShopItemPopupScreenController>({.itemId = "LAST_CALL"});
  Settle();
  EXPECT_THAT(TextOf("[Bundle Time Left]"), testing::MatchesRegex("1[0-9]s left"));
  // One second more than the whole 20, so the end has passed however long opening took.
  RunSeconds(21);
  EXPECT_EQ(TextOf("[Bundle Time Left]"), "0s left");

  ShopItemPopupScreenController::Open({.itemId = "TOO_LATE"});
  Settle();
  EXPECT_EQ(TextOf("[Bundle Time Left]"), "0s left");
}

TEST_F(ShopPopups, AnUnknownCurrencyCostsOnlyItsLinesIcon) {
  // The unknown currency stands in the middle, so the gems line after it shows that drawing went
  // on past the error.
  Offer("ODD_PACK", {"chips"}, R"({"displayTitle": "chips"})",
        {{"CHIPS", 1000}, {"LANTERN_COIN", 5}, {"CASH_GEMS", 3}});
  SendOffers();
  test::AllowErrors("Unknown currency type LANTERN_COIN");
  const auto popup = Open<ShopItemPopupScreenController>({.itemId = "ODD_PACK"});
  Settle();
  EXPECT_THAT(PackIcons(*popup), ElementsAre("chips", "none", "gems"));
  EXPECT_EQ(TextOf("[Banner Label]"), "Chips");

  const auto summary = Open<ShopPurchaseSummaryScreenController>({"ODD_PACK", "Exchange complete", "Yours:"});
  const auto random = Open<RandomRewardSummaryScreenController>({"LANTERN_COIN", 5, "Lucky!", "A mystery reward:"});
  Settle();
  EXPECT_THAT(PackIcons(*summary), ElementsAre("chips", "none", "gems"));
  EXPECT_THAT(PackIcons(*random), ElementsAre("none"));
  // Only the icon is missing; the amount is still shown.
  EXPECT_EQ(TextOf(*random->Owner().FindDescendant("[Amount Label]")), "5");
}

TEST_F(ShopPopups, TheBusyScreenOpensEmpty) {
  const test::TestGraph graph(R"(<State name="Busy"><OpenShopTransactionScreen onComplete="->Shown"/></State>
    <State name="Shown"/>)");
  WaitFor<ShopTransactionScreenController>();
  // The graph moves on as soon as the screen is up and waits for no exchange to finish.
  EXPECT_EQ(graph.State(), "Shown");
  EXPECT_EQ(TextOf("Message"), "Exchanging…");
}

}  // namespace
}  // namespace tilehaven::screens
