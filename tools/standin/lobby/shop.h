// The exchanges that the stand-in offers for in-game currencies, and the claiming of mail. No store is linked, so
// nothing here costs real money.
#pragma once

#include "model/fwd.h"
#include "model/messages/reward_messages.h"
#include "model/messages/shop_messages.h"

namespace tilehaven::standin {

class Career;

// Every exchange of the configuration, without a limit.
void FillExchanges(const model::GameConfig& config, model::response::ResponsePlayerCurrencyExchanges& reply);
// Throws `Refusal` for an unknown exchange or a cost that the player cannot pay.
void Exchange(const model::GameConfig& config, const std::string& exchangeId, model::Player& player, Career& career,
              model::response::ResponseExchangeCurrency& reply);
// A mail's id claims that mail; any other id claims every unclaimed one.
void ClaimMail(const std::string& mailId, model::Player& player, Career& career,
               model::response::ResponseClaimMail& reply);

}  // namespace tilehaven::standin
