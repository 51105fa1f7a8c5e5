// What each player level asks and gives.
#pragma once

#include <cstdint>
#include <string>

#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/config/config.h"
#include "model/player/game_currency.h"

namespace tilehaven::model {

// Holds one record per player level, with the experience it takes and the stamina capacity and
// exchange bonuses that come with it.
class ConfigLevel : public ConfigSection<ConfigLevel> {
  DECLARE_CLASS(ConfigLevel, Config);

  struct LevelProperties {
    DECLARE_STRUCT(LevelProperties);

    int32_t GetCurrencyExchangePercentBonus(CurrencyType type) const;

    int64_t level{};
    int64_t expToLevel{};
    int64_t extraStaminaCapacity{};
    // Keyed by `CurrencyType` name, as `GetCurrencyExchangePercentBonus` looks it up; an enum
    // number would not match.
    OrderedMap<std::string, int32_t> currencyExchangePercentBonus;
  };

  OrderedMap<int64_t, Shared<LevelProperties>> configLevelProperties;
};

}  // namespace tilehaven::model
