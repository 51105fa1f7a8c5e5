/*
 * Finds the next tier of an achievement and the level that a title has reached. In both lists the
 * position carries the number: the count of claimed tiers is the index of the next tier, and a
 * title's level is its place counted from 1.
 */
#include "model/config/config_achievement.h"

#include <algorithm>
#include <iterator>

#include "base/fields.h"

namespace tilehaven::model {

DEFINE_CLASS(ConfigAchievement::AchievementTierProperties,
             "com.qrv.mahjong.game.model.config.ConfigAchievement.AchievementTierProperties", FIELD(tierRequirement),
             FIELD(tierRewards));

DEFINE_CLASS(ConfigAchievement::AchievementProperties,
             "com.qrv.mahjong.game.model.config.ConfigAchievement.AchievementProperties", FIELD(achievementType),
             FIELD(achievementTiers));

DEFINE_CLASS(ConfigAchievement::TitleLevelProperties,
             "com.qrv.mahjong.game.model.config.ConfigAchievement.TitleLevelProperties", FIELD(progressRequirement),
             FIELD(spriteLevel));

DEFINE_CLASS(ConfigAchievement::TitleProperties, "com.qrv.mahjong.game.model.config.ConfigAchievement.TitleProperties",
             FIELD(titleCategory), FIELD(titleLevels));

// Walks down from the top until a requirement is met, so requirements must rise with the level.
// With 10, 50 and 200, a progress of 60 gives 2 and a progress of 5 gives 0.
int32_t ConfigAchievement::TitleProperties::GetLevel(int64_t progress) const {
  // The loop dereferences each entry without a test, which needs the list without nulls.
  const auto levels = Levels();
  auto level = static_cast<int32_t>(levels.size());
  while (level > 0 && levels[level - 1]->progressRequirement > progress) --level;
  return level;
}

std::vector<Shared<ConfigAchievement::TitleLevelProperties>> ConfigAchievement::TitleProperties::Levels() const {
  std::vector<Shared<TitleLevelProperties>> levels;
  std::ranges::copy_if(titleLevels, std::back_inserter(levels), [](const auto& level) { return bool(level); });
  return levels;
}

DEFINE_CLASS(ConfigAchievement, "com.qrv.mahjong.game.model.config.ConfigAchievement", FIELD(configAchievements),
             FIELD(configTitles));

Shared<ConfigAchievement::AchievementTierProperties> ConfigAchievement::AchievementProperties::GetNextTier(
    int32_t tiersClaimed) const {
  // With three tiers, 2 gives the last one and 3 gives none.
  return tiersClaimed >= 0 && tiersClaimed < std::ssize(achievementTiers) ? achievementTiers[tiersClaimed] : nullptr;
}

}  // namespace tilehaven::model
