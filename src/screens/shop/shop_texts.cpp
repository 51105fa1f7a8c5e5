/*
 * Turns exchanges, prices, time spans and currency amounts into the texts of the shop, and answers
 * a few questions about an exchange, such as whether it is a bundle or has a rewarded ad ready.
 * The functions keep no state of their own; what varies comes from the current hub, the language,
 * the store's prices and the ad inventories at the time of the call. Texts therefore have to be
 * composed again when one of these changes.
 */
#include "screens/shop/shop_texts.h"

#include <algorithm>

#include "base/format.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "core/hub/game_client.h"
#include "core/shop/shop_controller.h"
#include "model/config/config_currency.h"
#include "model/json_tree/json.h"
#include "platform/vendors/store_prices.h"
#include "services/ads/ad_inventory.h"
#include "services/ads/admob_manager.h"
#include "services/localization/localizable.h"

namespace tilehaven::screens {

Handle<core::ShopController> Shop() {
  const Handle<core::GameClient> hub = core::GameClient::Current();
  return hub ? hub->Shop() : nullptr;
}

}  // namespace tilehaven::screens

namespace tilehaven::screens::shop_texts {

using services::Localizable;

// Lower case comes first, so the matches ignore case: "Big_Recovery_Pack_2" gives "recovery_pack".
// Recovery is tested before demotion and wins if an id holds both.
std::string KeyStem(std::string_view exchangeId) {
  std::string stem = ToLower(exchangeId);
  if (Contains(stem, "recovery_pack")) return "recovery_pack";
  if (Contains(stem, "demotion_pack")) return "iap_demotion_pack";
  return stem;
}

std::string LanguageSuffix() {
  const std::string& language = Localizable::Language();
  // Drops the first four characters of the language and puts an underscore before the rest. The
  // size test also keeps substr within the string; three characters or fewer give no suffix.
  return language.size() > 3 ? "_" + language.substr(4) : std::string();
}

bool HasCategory(const model::CurrencyExchange& exchange, std::string_view category) {
  return std::ranges::count(exchange.categories, category) > 0;
}

bool IsBundle(const model::CurrencyExchange& exchange) {
  return HasCategory(exchange, "bundle") || HasCategory(exchange, "time_limited");
}

std::string TitlePart(const Shared<model::NimbraJSON::JSONClass>& details, std::string_view exchangeId) {
  // Only the presence of "displayName" counts here; its value is not used, as the title is found
  // through the key stem.
  if (details->Get("displayName")) return KeyStem(exchangeId) + ".title";
  return model::NimbraJSON::JSONExtension::GetEntry<std::string>(details, "displayTitle");
}

// Two decimals are kept throughout: 150 cents become 1.5 and then "USD $1.50".
std::string UsCents(int64_t cents) { return "USD $" + FormatNumber(static_cast<double>(cents) * 0.01, "#,0.00"); }

std::string StorePrice(std::string_view productId, int64_t cents) {
  // The store's own display text is returned unchanged; the cents matter only when it has no price
  // for the product.
  if (const auto price = Use<platform::StorePrices>().Find(productId)) return price->display;
  return UsCents(cents);
}

std::string GetExpiryText(TimeSpan left) {
  // From one day up the smaller units are dropped. Below that the leading zero units go, but inner
  // ones stay: "2h 0m 5s", "4m 9s", and "0s" when nothing is left.
  if (left.Days() != 0) return Localizable::Localize("shop.bundles.days.label", {{"timeLeft", left.Days()}});
  const std::string timeLeft = left.Hours() != 0
                                   ? Format("{0}h {1}m {2}s", left.Hours(), left.Minutes(), left.Seconds())
                               : left.Minutes() != 0 ? Format("{0}m {1}s", left.Minutes(), left.Seconds())
                                                     : Format("{0}s", left.Seconds());
  return Localizable::Localize("shop.bundles.timeLeft.label", {{"timeLeft", timeLeft}});
}

std::string FormatReturnString(const OrderedMap<std::string, int64_t>& currencies) {
  std::string text;
  for (const auto& [type, amount] : currencies) {
    text = ToText(amount) + " ";
    // A type other than these two adds no name, which leaves the amount and its trailing space.
    if (type == "CASH_GEMS") text += Localizable::Localize("common.currency.gems", {}, "Gems");
    if (type == "CHIPS") text += Localizable::Localize("common.currency.chips", {}, "Coins");
  }
  return text;
}

std::string FormatCostString(const std::optional<std::string>& currencyType, int64_t amount) {
  if (!currencyType) return {};
  // Tested before the currency, so that zero US cents read as free and not as "USD $0.00".
  if (amount == 0) return Localizable::Localize("common.currency.free", {}, "FREE");
  if (*currencyType == "USCENTS") return UsCents(amount);
  std::string text = ToText(amount) + " ";
  if (*currencyType == "GEMS") text += Localizable::Localize("common.currency.gems", {}, "Gems");
  if (*currencyType == "CHIPS") text += Localizable::Localize("common.currency.chips", {}, "Coins");
  return text;
}

bool RewardedAdReady(std::string_view exchangeId) {
  const auto shop = core::GameClient::Current() ? core::GameClient::Current()->Shop() : nullptr;
  const auto priorities = shop ? shop->GetExhangeAdsPriority(exchangeId) : std::nullopt;
  if (!priorities) return false;
  // Priorities without an inventory, or with an empty one, are passed over, and the search stops
  // at the first that has an ad available.
  for (const std::string& priority : *priorities) {
    const auto inventory =
        services::AdmobManager::GetAdInventoryByTypeAndPriority(services::AdType::Rewarded, priority);
    if (inventory && inventory->AvailableCount() > 0) return true;
  }
  return false;
}

}  // namespace tilehaven::screens::shop_texts
