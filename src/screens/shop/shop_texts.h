// What the shop's screens and item views share: the hub's shop, and the texts that they compose from an exchange.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/handle.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/fwd.h"

namespace tilehaven::core {
class ShopController;
}

namespace tilehaven::model::NimbraJSON {
class JSONClass;
}

namespace tilehaven::screens {

// Empty without a hub.
Handle<core::ShopController> Shop();

}  // namespace tilehaven::screens

namespace tilehaven::screens::shop_texts {

// The exchange id in lower case, or the shared stem of the recovery and demotion packs.
std::string KeyStem(std::string_view exchangeId);
// For an exchange in "bundle" or "time_limited": the language's suffix, such as "_en".
std::string LanguageSuffix();
bool HasCategory(const model::CurrencyExchange& exchange, std::string_view category);
bool IsBundle(const model::CurrencyExchange& exchange);
// The end of the keys of an item's title, after "shop.item." or "shop.popup.": "<stem>.title" when the display text
// has a "displayName", else its "displayTitle".
std::string TitlePart(const Shared<model::NimbraJSON::JSONClass>& details, std::string_view exchangeId);
// The one form of a price in US cents: "USD $1.00".
std::string UsCents(int64_t cents);
// That form, unless the store knows the product's price.
std::string StorePrice(std::string_view productId, int64_t cents);
// The whole days, or hours, minutes and seconds, that are left.
std::string GetExpiryText(TimeSpan left);
// The last entry's amount and currency name; empty for none.
std::string FormatReturnString(const OrderedMap<std::string, int64_t>& currencies);
std::string FormatCostString(const std::optional<std::string>& currencyType, int64_t amount);
// The first inventory of the exchange's ad units that holds an ad decides; false without one.
bool RewardedAdReady(std::string_view exchangeId);

}  // namespace tilehaven::screens::shop_texts
