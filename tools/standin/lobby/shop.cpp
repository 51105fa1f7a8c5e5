#include "standin/lobby/shop.h"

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

void FillExchanges(const model::GameConfig& config, model::response::ResponsePlayerCurrencyExchanges& reply) {
  for (const auto& [id, exchange] : config.configCurrency->configCurrencyExchanges) {
    const auto offer = reply.responsePlayerExchanges.emplace_back(MakeShared<PlayerExchange>());
    offer->exchange = exchange;
    offer->purchaseRemaining = -1;
  }
}

void Exchange(const model::GameConfig& config, const std::string& exchangeId, model::Player& player, Career& career,
              model::response::ResponseExchangeCurrency& reply) {
  const auto exchange = config.configCurrency->configCurrencyExchanges.ValueOr(exchangeId);
  Require(exchange != nullptr, GameStatus::ERR_EXCHANGE_NOT_FOUND);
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
  for (const auto& [type, amount] : exchange->currenciesObtained) {
    reply.responseObtainedCurrencies.push_back(
        MakeShared<model::GameCurrency>(ParseEnum<CurrencyType>(type), "", amount));
  }
  career.Grant(reply.responseObtainedCurrencies);
}

void ClaimMail(const std::string& mailId, model::Player& player, Career& career,
               model::response::ResponseClaimMail& reply) {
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
