// The ranks, numbered major × 100 + minor, and the promotion exams between them.
#pragma once

#include <cstdint>

#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/config/config.h"
#include "model/time/countdown.h"

namespace tilehaven::model {

class ConfigRank : public ConfigSection<ConfigRank> {
  DECLARE_CLASS(ConfigRank, Config);

  struct RankProperties {
    DECLARE_STRUCT(RankProperties);

    // 0 when no price applies.
    int64_t GetPromotionalExamRetryGemCost(int32_t matchNumber, int32_t retries) const;

    int64_t rank{};
    int64_t ratingToRankUp{};
    int64_t maxRating{};
    int64_t chipsRequirement{};
    int64_t chipsToRankUp{};
    int32_t promotionalExamMatches{};
    int32_t promotionalExamFanRequired{};
    OrderedMap<int32_t, OrderedMap<int32_t, int64_t>> promotionalExamRetryGemCosts;  // By match, then by retry.
    int64_t promotionalExamFailRating{};
    Shared<Countdown> promotionalExamCountdown;
    Shared<Countdown> promotionalExamCooldown;
    int64_t promotionalExamSkipCooldownGemCost{};
    int64_t rankUpRatingReward{};
    int64_t rankDownInsuranceTokenReward{};
  };

  // Of the rank, or of the nearest one below it.
  Shared<RankProperties> GetRankProperties(int64_t rank) const;
  Shared<RankProperties> GetNextRankProperties(int64_t rank) const;
  Shared<RankProperties> GetPreviousRankProperties(int64_t rank) const;

  OrderedMap<int64_t, Shared<RankProperties>> configRankProperties;
  OrderedMap<int64_t, int64_t> configRankByChips;
};

}  // namespace tilehaven::model
