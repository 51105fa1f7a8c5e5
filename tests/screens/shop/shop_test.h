// The fixture of the shop's tests: a logged-in player whose server offers the exchanges that a test adds.
#pragma once

#include <string>
#include <vector>

#include "core/shop/shop_controller.h"
#include "model/config/config_currency.h"
#include "model/messages/shop_messages.h"
#include "screens/shell/shell_test.h"

namespace tilehaven::test {

class ShopTest : public ShellTest {
 protected:
  using PlayerExchange = core::ShopController::PlayerExchange;

  ShopTest() {
    using namespace model::request;
    using namespace model::response;
    server.Answer<RequestPlayerCurrencyExchanges, ResponsePlayerCurrencyExchanges>([this](const auto&, auto& reply) {
      reply.responsePlayerExchanges = offers;
      reply.responsePlayerExchangesOnCooldown = cooling;
      reply.responsePlayer = PlayerCopy();
    });
  }

  // Sold once, for the chips of `cost`, unless the test changes it.
  Shared<PlayerExchange> Offer(std::string id, std::vector<std::string> categories, std::string display = "{}",
                               OrderedMap<std::string, int64_t> gives = {{"CHIPS", 500}}) {
    const auto offer = offers.emplace_back(MakeShared<PlayerExchange>());
    offer->exchange =
        MakeShared<model::CurrencyExchange>(model::CurrencyExchange{.exchangeID = std::move(id),
                                                                    .categories = std::move(categories),
                                                                    .costType = "GEMS",
                                                                    .costAmount = 20,
                                                                    .currenciesObtained = std::move(gives),
                                                                    .displayJson = std::move(display)});
    offer->purchaseRemaining = 1;
    return offer;
  }

  // Sends the offers now, as the shop's periodic request would.
  void SendOffers() {
    hub->Shop()->RequestCurrencyExchanges();
    Settle();
  }

  std::vector<Shared<PlayerExchange>> offers;
  std::vector<Shared<PlayerExchange>> cooling;
};

}  // namespace tilehaven::test
