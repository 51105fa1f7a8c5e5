/*
 * Lists the exchanges a player may make, carries them out, and pays out mail. Listing and buying
 * share one test, so an exchange that has dropped off the list is also refused when bought. A
 * purchase finds the exchange, tests the offer, takes the cost, counts it against the limit and
 * then grants. The reply's own list is what goes to the career, so the player is told of the same
 * currencies that are granted.
 */
#include "standin/lobby/shop.h"

#include <algorithm>

#include "base/enum_names.h"
#include "model/config/config_currency.h"
#include "model/config/game_config.h"
#include "model/player/mail.h"
#include "model/player/player.h"
#include "standin/lobby/career.h"
#include "standin/refusal.h"

namespace tilehaven::standin {

using model::CurrencyType;
using PlayerExchange = model::response::ResponsePlayerCurrencyExchanges::PlayerExchange;

namespace {

// How many more times the player may buy it; none without a limit.
std::optional<int32_t> Remaining(const model::CurrencyExchange& exchange, const model::Player& player) {
  // A limit of zero or less means no limit. With a limit of 3 and 1 purchase on record this gives
  // 2; without a record it gives 3.
  if (exchange.triggerPurchaseLimit <= 0) return std::nullopt;
  const auto bought = player.playerTimeLimitedExchangePurchases.ValueOr(exchange.exchangeID);
  return exchange.triggerPurchaseLimit - (bought ? bought->purchased : 0);
}

// An unset shelf holds nothing back, while a set but empty one offers nothing. An exchange without
// a limit counts here as having 1 left, so it passes.
bool OnOffer(const model::CurrencyExchange& exchange, const ShopShelf& shelf, const model::Player& player) {
  if (shelf.offered && std::ranges::count(*shelf.offered, exchange.exchangeID) == 0) return false;
  return Remaining(exchange, player).value_or(1) > 0;
}

}  // namespace

void FillExchanges(const model::GameConfig& config, const ShopShelf& shelf, const model::Player& player,
                   model::response::ResponsePlayerCurrencyExchanges& reply) {
  for (const auto& [id, exchange] : config.configCurrency->configCurrencyExchanges) {
    if (!OnOffer(*exchange, shelf, player)) continue;
    const auto offer = reply.responsePlayerExchanges.emplace_back(MakeShared<PlayerExchange>());
    offer->exchange = exchange;
    // -1 tells the client that there is no limit. A used-up exchange was skipped above, so 0 does
    // not appear.
    offer->purchaseRemaining = Remaining(*exchange, player).value_or(-1);
  }
}

void Exchange(const model::GameConfig& config, const ShopShelf& shelf, const std::string& exchangeId,
              model::Player& player, Career& career, DateTime now, model::response::ResponseExchangeCurrency& reply) {
  const auto exchange = config.configCurrency->configCurrencyExchanges.ValueOr(exchangeId);
  Require(exchange != nullptr, GameStatus::ERR_EXCHANGE_NOT_FOUND);
  Require(OnOffer(*exchange, shelf, player), GameStatus::ERR_EXCHANGE_NOT_QUALIFIED);
  // The cost is taken before the purchase is counted or anything granted, so a player who is short
  // of chips leaves with the record unchanged. A cost in another currency is refused outright.
  switch (ParseEnum<CurrencyType>(exchange->costType)) {
    case CurrencyType::GEMS:
      career.PayGems(exchange->costAmount);
      break;
    case CurrencyType::CHIPS:
      Require(player.playerChips >= exchange->costAmount, GameStatus::ERR_NOT_ENOUGH_CHIPS);
      player.playerChips -= exchange->costAmount;
      break;
    default:
      throw Refusal(GameStatus::ERR_EXCHANGE_NOT_QUALIFIED);
  }
  // Only a limited exchange gets a record, made on its first purchase. With a limit of 1 the count
  // goes from 0 to 1, and OnOffer turns down the next try.
  if (Remaining(*exchange, player)) {
    auto& bought = player.playerTimeLimitedExchangePurchases[exchangeId];
    if (!bought) bought = MakeShared<model::Player::TimeLimitedExchange>();
    ++bought->purchased;
    bought->lastPurchase = now;
  }
  for (const auto& [type, amount] : exchange->currenciesObtained) {
    reply.responseObtainedCurrencies.push_back(
        MakeShared<model::GameCurrency>(ParseEnum<CurrencyType>(type), "", amount));
  }
  career.Grant(reply.responseObtainedCurrencies);
}

void ClaimMail(const std::string& mailId, model::Player& player, Career& career,
               model::response::ResponseClaimMail& reply) {
  // Null here stands for every unclaimed mail, and the loop then filters by the claimed mark
  // alone. A known mail that was already claimed is refused, so that it does not turn into a claim
  // of all the others.
  const auto one = player.playerMails.ValueOr(mailId);
  Require(!one || !one->mailRewardsClaimed, GameStatus::ERR_MAIL_NOT_FOUND);
  for (const auto& [id, mail] : player.playerMails) {
    if (!mail || mail->mailRewardsClaimed || (one && mail != one)) continue;
    mail->mailRewardsClaimed = true;
    reply.responseClaimedRewards.insert(reply.responseClaimedRewards.end(), mail->mailRewards.begin(),
                                        mail->mailRewards.end());
  }
  career.Grant(reply.responseClaimedRewards);
}

}  // namespace tilehaven::standin
