// The player's progress in the two boss events; `bloodbath` chooses between them. A snapshot in the preferences lets
// the screens animate what was gained since they last showed it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/date_time.h"
#include "engine/scene/component.h"
#include "model/player/game_currency.h"

namespace tilehaven::core {

struct CachedBossProgress {
  DECLARE_STRUCT(CachedBossProgress);

  static constexpr int64_t NO_END_DATE = -1;

  CachedBossProgress() = default;
  CachedBossProgress(int64_t level, int64_t progress, int64_t endDateTicks)
      : level(level), progress(progress), bossEndDate(endDateTicks) {}
  CachedBossProgress(int64_t level, int64_t progress, std::optional<DateTime> endDate)
      : CachedBossProgress(level, progress, endDate ? endDate->Ticks() : NO_END_DATE) {}

  int64_t level = 0;
  int64_t progress = 0;
  int64_t bossEndDate = 0;  // In ticks. It tells one boss event from the next.
};

struct BossFinalRewardDetails {
  Shared<model::GameCurrency> gameCurrency;
  // The gems given instead of a tile backing that the player holds at its highest level.
  Shared<model::GameCurrency> replacementGameCurrency;
  bool isReplacement = false;
};

class BossController final : public engine::Component {
  DECLARE_CLASS(BossController, Component);

  static constexpr std::string_view cacheKey = "boss.milestone.progress.cache";
  static constexpr std::string_view bossBloodbathCacheKey = "boss_bloodbath.milestone.progress.cache";

  void CacheCurrentBossProgress(bool bloodbath) const;
  void ClearCachedBossProgress(bool bloodbath) const;
  // A snapshot of an earlier event, or an unreadable one, is deleted.
  std::optional<CachedBossProgress> GetCachedBossProgress(bool bloodbath) const;
  bool PlayerProgressUpdated(bool bloodbath) const;
  bool DidPlayerAchieveNewBossMilestone(bool bloodbath) const;

  // The level of a player who has passed every milestone; 1 when no level is configured.
  int GetBossMaxLevel(bool bloodbath) const;
  bool IsPlayerCompleteAllMilestones(bool bloodbath) const;
  // Empty when there are none.
  model::CurrencyList GetBossFinalRewards(bool bloodbath) const;
  BossFinalRewardDetails GetBossFinalRewardDetails(bool bloodbath) const;
};

}  // namespace tilehaven::core
