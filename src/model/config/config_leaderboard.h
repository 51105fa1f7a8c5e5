// The rewards of each leaderboard: for a final rank, and for milestones of the score.
#pragma once

#include <cstdint>
#include <string>

#include "base/ordered_map.h"
#include "model/config/config.h"
#include "model/player/game_currency.h"

namespace tilehaven::model {

class ConfigLeaderboard : public ConfigSection<ConfigLeaderboard> {
  DECLARE_CLASS(ConfigLeaderboard, Config);

  OrderedMap<std::string, OrderedMap<int32_t, CurrencyList>> configLeaderboardRankRewards;
  OrderedMap<std::string, OrderedMap<int64_t, CurrencyList>> configLeaderboardScoreRewards;
};

}  // namespace tilehaven::model
