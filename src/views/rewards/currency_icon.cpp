/*
 * Turns a currency and its detail into a library name and a sprite name, and hands the pair to an
 * image, an item display or a particle effect. Both names come from the same lookup class and must
 * be asked for the same currency, or the sprite is sought in the wrong library.
 */
#include "views/rewards/currency_icon.h"

#include "model/player/game_currency.h"
#include "ui/effects/ui_particles.h"
#include "views/rewards/reward_views.h"

namespace tilehaven::views {

using Icons = ui::CurrencyTypeToCurrencySprite;

ui::Node SetCurrencyIcon(const ui::Node& image, Icons::Currency currency, std::string_view detail) {
  return image.SetImageFromSpriteLibrary(Icons::GetLibraryName(currency), Icons::GetSpriteName(currency, detail));
}

// The type converts to Icons::Currency in this call, which selects the overload above.
ui::Node SetCurrencyIcon(const ui::Node& image, const model::GameCurrency& reward) {
  return SetCurrencyIcon(image, reward.currencyType, reward.currencyTypeDetail);
}

void SetCurrencyIcon(ItemDisplayViewController& display, const model::GameCurrency& reward) {
  display.SetImage(Icons::GetLibraryName(reward.currencyType),
                   Icons::GetSpriteName(reward.currencyType, reward.currencyTypeDetail));
}

void SetCurrencyIcon(ui::UIParticles& particles, const model::GameCurrency& reward) {
  particles.SetParticleImage(Icons::GetLibraryName(reward.currencyType),
                             Icons::GetSpriteName(reward.currencyType, reward.currencyTypeDetail));
}

}  // namespace tilehaven::views
