// The levels of the two boss events.
#pragma once

#include <cstdint>

#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/config/config.h"
#include "model/player/game_currency.h"

namespace tilehaven::model {

class ConfigBoss : public ConfigSection<ConfigBoss> {
  DECLARE_CLASS(ConfigBoss, Config);

  struct BossProperties {
    DECLARE_STRUCT(BossProperties);

    int64_t bossRequirement{};
    CurrencyList bossRewards;
  };

  // Of the level, or of the nearest one above it.
  Shared<BossProperties> GetBossProperties(int32_t level, bool bloodBath) const;

  OrderedMap<int32_t, Shared<BossProperties>> configBossProperties;
  OrderedMap<int32_t, Shared<BossProperties>> configBossBloodBathProperties;
};

}  // namespace tilehaven::model
