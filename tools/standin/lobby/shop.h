// The exchanges that the stand-in offers for in-game currencies, and the claiming of mail. No store is linked, so
// nothing here costs real money.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "model/fwd.h"
#include "model/messages/reward_messages.h"
#include "model/messages/shop_messages.h"

namespace tilehaven::standin {

class Career;

// Which exchanges are on offer: all of the configuration's unless a test names some, and of those with a purchase limit
// only the ones that the player may still buy.
struct ShopShelf {
  // While set, only these are offered.
  std::optional<std::vector<std::string>> offered;
};

void FillExchanges(const model::GameConfig& config, const ShopShelf& shelf, const model::Player& player,
                   model::response::ResponsePlayerCurrencyExchanges& reply);
// Throws `Refusal` for an exchange that is not on offer or a cost that the player cannot pay. A limited exchange
// counts the purchase in the player's record.
void Exchange(const model::GameConfig& config, const ShopShelf& shelf, const std::string& exchangeId,
              model::Player& player, Career& career, DateTime now, model::response::ResponseExchangeCurrency& reply);
// A mail's id claims that mail; any other id claims every unclaimed one.
void ClaimMail(const std::string& mailId, model::Player& player, Career& career,
               model::response::ResponseClaimMail& reply);

}  // namespace tilehaven::standin
