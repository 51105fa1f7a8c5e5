/*
 * Drives the shop controller against a scripted server whose reply is built from the test's own
 * offers and player. A test fills or changes those, refreshes or buys, lets the exchange settle
 * and then asks the controller what it chose. Callbacks and the refresh event write to one list of
 * outcomes, so their order can be checked as well. Expiry is tested by letting game time run and
 * counting the requests that the server received.
 */
#include "core/shop/shop_controller.h"

#include "core/player/player_controller.h"
#include "fixtures/core/core_test.h"
#include "fixtures/core/outcomes.h"
#include "model/config/config_currency.h"

namespace tilehaven::core {
namespace {

using namespace model::request;
using namespace model::response;
using testing::ElementsAre;
using Reply = Shared<model::ResponseMessage>;

class ShopTest : public test::CoreTest {
 protected:
  ShopTest() {
    // Reads the offers and the player when a request arrives, so a test can change them between
    // refreshes without scripting a new answer.
    server.Answer<RequestPlayerCurrencyExchanges, ResponsePlayerCurrencyExchanges>([this](const auto&, auto& reply) {
      reply.responsePlayerExchanges = offers;
      reply.responsePlayer = player;
    });
    LogIn();
    shop = hub->Shop();
  }

  // The pointer returned is the one held in the list, so an expiry or a count set on it afterwards
  // goes into the next reply.
  Shared<ShopController::PlayerExchange> Offer(std::string id, std::vector<std::string> categories, int priority = 0) {
    const auto offer = offers.emplace_back(MakeShared<ShopController::PlayerExchange>());
    offer->exchange = MakeShared<model::CurrencyExchange>(
        model::CurrencyExchange{.exchangeID = std::move(id), .categories = std::move(categories)});
    offer->popupPriority = priority;
    return offer;
  }

  void Refresh() {
    shop->RequestCurrencyExchanges(outcomes.Success<Reply>(), outcomes.Failure());
    Settle();
  }

  void Buy(bool updatePlayer) {
    shop->RequestBuyItem(MakeShared<RequestExchangeCurrency>("chips"), updatePlayer, outcomes.Success<Reply>(),
                         outcomes.Failure());
    Settle();
  }

  ShopController::Offers offers;
  Handle<ShopController> shop;
  test::Outcomes outcomes;
};

TEST_F(ShopTest, FindsTheSpecialOffersAndKeepsThemOnARefusal) {
  // "bundled" comes first but is passed over as a bundle, and "ad" is passed over for bankruptcy
  // because it is a watch_ad offer. The demotion pack is handed out once; the second call finds
  // none.
  Offer("bundled", {"time_limited", "bundle", "demotion_pack"});
  Offer("demoted", {"time_limited", "demotion_pack"});
  Offer("ad", {"bankrupt", "watch_ad"});
  Offer("broke", {"bankrupt"});
  Offer("X_WATCH_AD_FOR_REWARDS", {"rewards", "watch_ad"})->purchaseRemaining = 2;
  Offer("undefined", {})->exchange = nullptr;
  shop->ShopRefreshEvent.Subscribe(outcomes.Success("rebuilt"));
  Refresh();
  EXPECT_EQ(shop->GetDemotionPackId(), "demoted");
  EXPECT_EQ(shop->GetDemotionPackId(), "");
  EXPECT_EQ(shop->GetRecoveryPackId(), "");
  EXPECT_EQ(shop->GetBankruptcyPackId(), "broke");
  EXPECT_TRUE(shop->PlayerHasMysteryGiftUnopened());
  EXPECT_EQ(shop->GetDailyGiftAmount(), 2);

  server.Refuse<RequestPlayerCurrencyExchanges, ResponsePlayerCurrencyExchanges>("ERR_EXCHANGE_SHOP_CLOSED");
  Refresh();
  // The event precedes the success callback, and a refusal raises no event. Six offers were sent
  // and five are held, since the one without an exchange is left out; the refusal does not clear
  // them.
  EXPECT_THAT(outcomes.Take(), ElementsAre("rebuilt", "ok", "ERR_EXCHANGE_SHOP_CLOSED"));
  EXPECT_EQ(shop->AllCurrencyExchanges().size(), 5u);
}

TEST_F(ShopTest, HandsOutPopupsByPriorityFromLevelFive) {
  Offer("pack 2", {"popup_pack"}, 2);
  Offer("daily 3", {}, 3);
  Offer("pack 3", {"popup_pack"}, 3);
  Offer("no popup", {"popup_pack"}, 0);
  // The level reaches the hub with the refresh's reply, so it is set first. Each call uses up the
  // offer it returns, which is what ends the loop.
  const auto popupsAtLevel = [&](int level) {
    player->playerLevel = level;
    Refresh();
    std::vector<std::string> ids;
    while (const auto offer = shop->GetHighestPopupPriorityIAP()) ids.push_back(offer->exchange->exchangeID);
    return ids;
  };
  EXPECT_THAT(popupsAtLevel(4), ElementsAre());
  // At equal priority the popup_pack goes first, although "daily 3" was added before it. Priority
  // 0 means no popup at all.
  EXPECT_THAT(popupsAtLevel(5), ElementsAre("pack 3", "daily 3", "pack 2"));
}

TEST_F(ShopTest, RefreshesAtTheEarliestExpiryExceptAtTheTable) {
  Offer("late", {})->expiry = hub->GetServerTime().AddSeconds(6);
  Offer("soon", {})->expiry = hub->GetServerTime().AddSeconds(3);
  Refresh();
  // Removes "soon", the last one added, so the refresh due at three seconds brings back "late"
  // alone.
  offers.pop_back();
  RunSeconds(2);
  EXPECT_EQ(server.Count<RequestPlayerCurrencyExchanges>(), 1);
  RunSeconds(1);
  EXPECT_THAT(shop->AllCurrencyExchanges().Keys(), ElementsAre("late"));
  EXPECT_GT(shop->TimeToRefreshExchange(), 0);

  // Eight seconds have passed by the end, two more than "late" had, yet at the table no third
  // request goes out.
  world.ReplaceScene("TableGame", {});
  RunSeconds(5);
  EXPECT_EQ(server.Count<RequestPlayerCurrencyExchanges>(), 2);
}

// After a stall or a sleep the offer has expired by the server's clock, however little game time has passed.
TEST_F(ShopTest, RefreshesAfterALongFrameAsSoonAsTheOfferHasExpired) {
  Offer("soon", {})->expiry = hub->GetServerTime().AddSeconds(20);
  Refresh();
  const int before = server.Count<RequestPlayerCurrencyExchanges>();
  // A single frame of 21 seconds passes the expiry at 20. The server still sends the expired offer
  // afterwards, and even so the next half second brings just one request.
  frameSeconds = 21;
  RunFrames();
  frameSeconds = 1.0 / 60;
  RunSeconds(0.5);
  EXPECT_EQ(server.Count<RequestPlayerCurrencyExchanges>(), before + 1);
}

TEST_F(ShopTest, HoldsAPurchaseBackUntilItIsWanted) {
  server.Answer<RequestExchangeCurrency, ResponseExchangeCurrency>([this](const auto&, auto& reply) {
    player->playerChips += 500;
    reply.responsePlayer = player;
  });
  // The server has already added 500 chips, but the hub shows 10'000 until UpdateWithPurchasedItem
  // applies the reply that was held back.
  Buy(false);
  EXPECT_EQ(hub->Player()->Chips(), 10'000);
  shop->UpdateWithPurchasedItem();
  EXPECT_EQ(hub->Player()->Chips(), 10'500);
  Buy(true);
  EXPECT_EQ(hub->Player()->Chips(), 11'000);

  server.Refuse<RequestExchangeCurrency, ResponseExchangeCurrency>("ERR_NOT_ENOUGH_GEMS");
  Buy(true);
  EXPECT_THAT(outcomes.Take(), ElementsAre("ok", "ok", "ERR_NOT_ENOUGH_GEMS"));
  EXPECT_EQ(hub->Player()->Chips(), 11'000);
}

}  // namespace
}  // namespace tilehaven::core
