// Sets the icon of a reward's currency from the sprite library that holds it, on whatever shows it.
#pragma once

#include <string_view>

#include "model/fwd.h"
#include "ui/scene_object_extensions.h"
#include "ui/sprites/currency_type_to_currency_sprite.h"

namespace tilehaven::ui {
class UIParticles;
}

namespace tilehaven::views {

class ItemDisplayViewController;

ui::Node SetCurrencyIcon(const ui::Node& image, ui::CurrencyTypeToCurrencySprite::Currency currency,
                         std::string_view detail = {});
ui::Node SetCurrencyIcon(const ui::Node& image, const model::GameCurrency& reward);
void SetCurrencyIcon(ItemDisplayViewController& display, const model::GameCurrency& reward);
void SetCurrencyIcon(ui::UIParticles& particles, const model::GameCurrency& reward);

}  // namespace tilehaven::views
