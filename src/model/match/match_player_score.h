// A seat's result in a match: how it ended, and what it won or lost.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/player/game_currency.h"

namespace tilehaven::model {

class MatchPlayerScore : public Model {
  DECLARE_CLASS(MatchPlayerScore, Model);

  // Both also add to the total.
  void AddKongWinnings(int64_t amount);
  void AddFanWinnings(int64_t amount);

  static int32_t GetFanMultiplier(int32_t totalFan);
  // The fan winnings with the multipliers taken out again. A multiplier of 0 gives 0.
  int64_t GetBaseFanKongMultiplierWinnings(int32_t totalFan) const;
  int64_t GetBaseFanWinnings(int32_t totalFan, int32_t kongMultiplier) const;

  std::string matchPlayerPlacement;  // NONE or empty while the match runs.
  int64_t matchPlayerKongWinnings{};
  int64_t matchPlayerFanWinnings{};
  int64_t matchPlayerTaxedWinnings{};
  int64_t matchPlayerChipBoostWinnings{};
  int64_t matchPlayerTotalWinnings{};
  int64_t matchPlayerRatingGain{};
  std::vector<std::string> matchPlayerStarsObtained;
  bool matchPlayerAllStarsObtained{};
  CurrencyList matchPlayerStarRewards;
};

}  // namespace tilehaven::model
