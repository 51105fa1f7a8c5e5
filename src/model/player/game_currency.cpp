/*
 * Lists the members of GameCurrency that travel, and builds one from enums, which it stores by
 * name.
 */
#include "model/player/game_currency.h"

#include <utility>

#include "base/enum_names.h"
#include "base/fields.h"

namespace tilehaven::model {

DEFINE_CLASS(GameCurrency, "com.qrv.mahjong.game.model.GameCurrency", FIELD(currencyType), FIELD(currencyTypeDetail),
             FIELD(currencySource), FIELD(currencySourceDetail), FIELD(currencyAmount), FIELD(capped));

// For an amount with a known source; currencyTypeDetail is left at its default.
GameCurrency::GameCurrency(CurrencyType type, CurrencySource source, std::string sourceDetail, int64_t amount)
    : currencyType(EnumName(type)),
      currencySource(EnumName(source)),
      currencySourceDetail(std::move(sourceDetail)),
      currencyAmount(amount) {}

// For an amount with a detailed type; both source members are left at their defaults.
GameCurrency::GameCurrency(CurrencyType type, std::string typeDetail, int64_t amount)
    : currencyType(EnumName(type)), currencyTypeDetail(std::move(typeDetail)), currencyAmount(amount) {}

}  // namespace tilehaven::model
