/*
 * Turns the cost of an exchange into what its tag shows: nothing, a word for free, a store price,
 * or an amount beside a currency icon. SetupPriceTag takes the first case that fits, in that
 * order. The countdown borrows the price label, so the price comes back when SetupPriceTag runs
 * again.
 */
#include "screens/shop/price_tag.h"

#include "model/config/config_currency.h"
#include "model/player/game_currency.h"
#include "screens/shop/shop_texts.h"
#include "services/localization/localizable.h"
#include "ui/sprites/currency_type_to_currency_sprite.h"
#include "views/optional_child.h"

namespace tilehaven::screens {

using model::CurrencyType;

DEFINE_CLASS(PriceTagViewController, "Nimbra.Tilehaven.UI.PriceTagViewController");

void PriceTagViewController::SetupPriceTag(const model::CurrencyExchange& exchange) {
  if (exchange.costType.empty()) return Owner().SetActive(false);
  // A tag hidden for an exchange without a cost shows again once a cost comes.
  Owner().SetActive(true);
  const ui::Node label = Child("[Price Label]");
  const ui::Node graphic = Child("[Currency Graphic]");
  // This test comes before the store price, so a cost of 0 USCENTS reads as free. A watched ad is
  // free whatever its amount.
  if (exchange.costAmount == 0 || exchange.costType == "ADS_WATCHED") {
    views::ShowIfPresent(graphic, false);
    return views::WriteIfPresent(label, services::Localizable::Localize("common.currency.free", {}, "FREE"));
  }
  // StorePrice gets the exchange ID along with the amount, and the text stands without an icon.
  if (exchange.costType == "USCENTS") {
    views::ShowIfPresent(graphic, false);
    return views::WriteIfPresent(label, shop_texts::StorePrice(exchange.exchangeID, exchange.costAmount));
  }
  const std::optional<CurrencyType> type = ui::CurrencyTypeToCurrencySprite::Currency(exchange.costType).type;
  // Chips and gems are the two types given an icon name here.
  if (graphic) {
    graphic.SetActive(true).SetImageFromSpriteLibrary("Resource Icons", type == CurrencyType::CHIPS  ? "chips_icon"
                                                                        : type == CurrencyType::GEMS ? "gems_icon"
                                                                                                     : "");
  }
  views::WriteIfPresent(label, ToText(exchange.costAmount));
}

void PriceTagViewController::SetNotifyBadge(bool active) { views::ShowIfPresent(Child("[Notification Dot]"), active); }

void PriceTagViewController::SetCountDown(int seconds) {
  views::WriteIfPresent(Child("[Price Label]"), ToText(seconds));
}

}  // namespace tilehaven::screens
