/*
 * Registers the level section and its per-level record, and looks up a level's exchange bonus.
 */
#include "model/config/config_level.h"

#include "base/enum_names.h"
#include "base/fields.h"

namespace tilehaven::model {

DEFINE_CLASS(ConfigLevel::LevelProperties, "com.qrv.mahjong.game.model.config.ConfigLevel.LevelProperties",
             FIELD(level), FIELD(expToLevel), FIELD(extraStaminaCapacity), FIELD(currencyExchangePercentBonus));

DEFINE_CLASS(ConfigLevel, "com.qrv.mahjong.game.model.config.ConfigLevel", FIELD(configLevelProperties));

int32_t ConfigLevel::LevelProperties::GetCurrencyExchangePercentBonus(CurrencyType type) const {
  // The map is keyed by the enum's name, so the currency is converted first; one without an entry
  // gets the map's default value.
  return currencyExchangePercentBonus.ValueOr(EnumName(type));
}

}  // namespace tilehaven::model
