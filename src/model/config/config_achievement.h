// The tiers of each achievement and the levels of each title.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/config/config.h"
#include "model/player/game_currency.h"

namespace tilehaven::model {

class ConfigAchievement : public ConfigSection<ConfigAchievement> {
  DECLARE_CLASS(ConfigAchievement, Config);

  struct AchievementTierProperties {
    DECLARE_STRUCT(AchievementTierProperties);

    int64_t tierRequirement{};
    CurrencyList tierRewards;
  };

  struct AchievementProperties {
    DECLARE_STRUCT(AchievementProperties);

    // None when all are claimed.
    Shared<AchievementTierProperties> GetNextTier(int32_t tiersClaimed) const;

    std::string achievementType;
    std::vector<Shared<AchievementTierProperties>> achievementTiers;
  };

  struct TitleLevelProperties {
    DECLARE_STRUCT(TitleLevelProperties);

    int64_t progressRequirement{};
    int32_t spriteLevel{};
  };

  struct TitleProperties {
    DECLARE_STRUCT(TitleProperties);

    // The highest level whose requirement is met; 0 for none.
    int32_t GetLevel(int64_t progress) const;
    // Level 1 first, without the nulls that a server may have put among them.
    std::vector<Shared<TitleLevelProperties>> Levels() const;

    std::string titleCategory;
    std::vector<Shared<TitleLevelProperties>> titleLevels;  // Level 1 first.
  };

  OrderedMap<std::string, Shared<AchievementProperties>> configAchievements;
  OrderedMap<std::string, Shared<TitleProperties>> configTitles;
};

}  // namespace tilehaven::model
