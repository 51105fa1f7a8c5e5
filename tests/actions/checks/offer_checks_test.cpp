/*
 * Runs small action graphs against an offer list from a fake server and checks the state each
 * graph ends in and the variables it wrote. The configuration is changed before the login, and
 * OpenShop then logs in and awaits one refresh, so later graphs read the list that this refresh
 * brought. Offers come in two lists, available and on cooldown, and lookups are expected to reach
 * both. The last test ages the list by the clock and then has its refresh refused.
 */
#include "actions/action_test.h"
#include "model/config/config_currency.h"
#include "model/messages/shop_messages.h"
#include "sim/doubles/vendors/vendor_doubles.h"

namespace tilehaven::test {
namespace {

using Ask = model::request::RequestPlayerCurrencyExchanges;
using List = model::response::ResponsePlayerCurrencyExchanges;

class OfferChecksTest : public ActionTest {
 protected:
  static constexpr const char* REFRESH =
      R"(<GetPlayerCurrencyExchange onResponse="->Yes" onError="->No" errorCode="$why"/>)";

  // Every offer hands out the same two currencies in this order. An action that reports a single
  // currency is therefore expected to give the first, INSURANCE_TOKEN 2, and not CHIPS 500.
  static Shared<List::PlayerExchange> Offer(std::string id, std::string category, std::string costType, int64_t cost) {
    const auto offer = MakeShared<List::PlayerExchange>();
    offer->exchange = MakeShared<model::CurrencyExchange>();
    offer->exchange->exchangeID = std::move(id);
    offer->exchange->categories = {std::move(category)};
    offer->exchange->costType = std::move(costType);
    offer->exchange->costAmount = cost;
    offer->exchange->currenciesObtained = {{"INSURANCE_TOKEN", 2}, {"CHIPS", 500}};
    return offer;
  }

  void OpenShop() {
    // The answer has to be in place before the refresh below asks for the list.
    server.Answer<Ask, List>([](const auto&, List& reply) {
      reply.responsePlayerExchanges = {Offer("PACK", "iap", "USCENTS", 499), Offer("COVER", "bundle", "GEMS", 30),
                                       Offer("WATCH_AD_FOR_REWARDS_2", "watch_ad", "ADS_WATCHED", 1)};
      // LATER stands only in the cooldown list, so pricing it shows that a lookup does not stop at
      // the available offers.
      reply.responsePlayerExchangesOnCooldown = {Offer("LATER", "bundle", "GEMS", 8)};
    });
    LogIn();
    // ASSERT_EQ needs a function that returns void, and a failure leaves this helper, not the test
    // that called it.
    ASSERT_EQ(Await(REFRESH).State(), "Yes");
  }
};

TEST_F(OfferChecksTest, AnExchangeIdFallsBackOnlyWhenItsSettingIsAbsent) {
  constexpr const char* BLOODBATH =
      R"(<GetTournamentBankruptcyPack tournamentType="TOURNAMENT_BLOODBATH" exchangeId="$text"/>)";
  constexpr const char* CHIPS = R"(<GetBankruptcyPack exchangeId="$text"/>)";
  Expect({
      {BLOODBATH, "Finished", "WATCH_AD_FOR_TOURNAMENT_CHIPS_BLOODBATH"},
      {CHIPS, "Finished", "WATCH_AD_FOR_CHIPS"},
      {R"(<IsBundleItem exchangeId="COVER" notValid="->Other"/>)", "Other"},
  });
  // The same two graphs run once before and once after these settings, so only the settings can
  // change their answers.
  config->configCurrency->configAdsForTournamentChipsBloodBathExchangeID = "OTHER_AD";
  config->configCurrency->configAdsForChipsExchangeID = "";
  LogIn();
  Expect({{BLOODBATH, "Finished", "OTHER_AD"}, {CHIPS}});
}

// A login whose configuration lacks the currency section is taken whole: its readers answer as for no table.
TEST_F(OfferChecksTest, WithoutTheCurrencySectionTheReadersTakeTheirDefaults) {
  config->configCurrency = nullptr;
  OpenShop();
  // The shop still sells COVER, yet the insurance check takes its false event, because the table
  // that ties a rank to that offer went with the section.
  Expect({
      {R"(<GetPlayerRenameCost renameCost="$number"/>)", "Finished", "", -1},
      {R"(<CheckPromptInsurance cost="$text" falseEvent="->No"/>)", "No"},
      {R"(<GetConfigStaminaMaxCapacityMultiplier multiplier="$real"/>)", "Finished"},
  });
}

TEST_F(OfferChecksTest, OffersAreFoundSortedAndPriced) {
  // Ties major rank 1 to COVER, whose price of 30 GEMS is the cost that the insurance check must
  // report below.
  config->configCurrency->configInsuranceMajorRankExchangeID = {{1, "COVER"}};
  OpenShop();
  // UNKNOWN is in neither list. Its row names no state, so it expects neither the Yes nor the No
  // event.
  Expect({
      {R"(<GetAdsForRewardExchangeInfo exchangeId="$text"/>)", "Finished", "WATCH_AD_FOR_REWARDS_2"},
      {R"(<IsBundleItem exchangeId="COVER" isBundle="->Yes" isNotBundle="->No"/>)", "Yes"},
      {R"(<IsItemIAP exchangeId="COVER" isIap="->Yes" isNotIap="->No"/>)", "No"},
      {R"(<IsRewardedAds exchangeId="UNKNOWN" isAds="->Yes" isNotAds="->No"/>)"},
      {R"(<GetExchangeAmount exchangeId="LATER" resourceType="$text" resourceAmount="$number"/>)", "Finished",
       "INSURANCE_TOKEN", 2},
      {R"(<GetRandomExchangeAmount rewardsJsonString='[{"currencyType":"GEMS","currencyAmount":4}]'
                                   resourceType="$text" resourceAmount="$number"/>)",
       "Finished", "GEMS", 4},
      {R"(<CheckPromptInsurance cost="$text" falseEvent="->No"/>)", "Finished", "30"},
      {R"(<CheckPlayerHasBankruptcyPack trueEvent="->Yes" falseEvent="->No"/>)", "No"},
  });

  constexpr const char* PRICE = R"(<GetExchangeAmount exchangeId="PACK" costType="$text" costAmount="$real"/>)";
  // With no store price, the offer's own 499 USCENTS become 499 / 100 = 4.99 in USD.
  const TestGraph withoutStore = Start(PRICE);
  EXPECT_EQ(Text(withoutStore), "USD");
  EXPECT_FLOAT_EQ(withoutStore.Get<float>("real"), 4.99f);
  // A price known to the store replaces both the currency and the amount of the offer.
  platform.Vendors().store.prices["PACK"] = {19.9, "MYR"};
  const TestGraph withStore = Start(PRICE);
  EXPECT_EQ(Text(withStore), "MYR");
  EXPECT_FLOAT_EQ(withStore.Get<float>("real"), 19.9f);
}

TEST_F(OfferChecksTest, TheListIsStaleAfterTenSecondsAndARefusedRefreshSaysWhy) {
  constexpr const char* IS_STALE = R"(<CheckPlayerCurrencyExchangeCache needUpdate="->Yes"/>)";
  OpenShop();
  RunSeconds(9.5);
  Expect({{IS_STALE}});
  // 9.5 + 0.5 reaches ten seconds, so the limit itself already counts as stale.
  RunSeconds(0.5);
  Expect({{IS_STALE, "Yes"}});

  // Replaces the answer that OpenShop set up, so the next refresh is refused.
  server.Refuse<Ask, List>("ERR_NO_PERMISSION");
  AllowErrors("ERR_NO_PERMISSION");
  const TestGraph waiting = StartToFinish(R"(<GetPlayerCurrencyExchange waitUntilFinished="true" errorCode="$why"/>)");
  EXPECT_EQ(waiting.State(), "Run");
  ASSERT_TRUE(Leaves(waiting));
  EXPECT_EQ(Why(waiting), "ERR_NO_PERMISSION");
}

}  // namespace
}  // namespace tilehaven::test
