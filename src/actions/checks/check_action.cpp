/*
 * Reaches the player, the shop and the game's configuration through the hub that is current at the
 * time of the call, and gives an empty result when there is no hub.
 */
#include "actions/checks/check_action.h"

#include "core/player/player_controller.h"
#include "core/shop/shop_controller.h"
#include "model/config/game_config.h"

namespace tilehaven::actions::game {

Handle<core::PlayerController> Player() { return Hub() ? Hub()->Player() : nullptr; }
Handle<core::ShopController> Shop() { return Hub() ? Hub()->Shop() : nullptr; }
Shared<model::GameConfig> Config() { return Hub() ? Hub()->GameConfig() : nullptr; }
Shared<model::ConfigCurrency> CurrencyConfig() { return core::Configured<model::ConfigCurrency>(); }

}  // namespace tilehaven::actions::game
