// A player's lifetime match statistics, as the profile shows them.
#pragma once

#include <cstdint>

#include "model/model.h"

namespace tilehaven::model {

// A plain record in which everything starts at zero. No method keeps the figures consistent with
// each other, so whoever changes one has to update those related to it.
class PlayerMatchStats : public Model {
  DECLARE_CLASS(PlayerMatchStats, Model);

  int32_t matchesPlayed{};
  int32_t matchesWon{};
  int32_t matchesLost{};
  int32_t matchesDrawn{};
  int32_t movingMatchesPlayed{};
  int32_t movingMatchesWon{};
  int32_t movingMatchesLost{};
  // Stored beside the moving counts, not derived from them on reading.
  double movingWinRate{};
  double movingLoseRate{};
  // The current streaks are held apart from the highest ones, so a streak that ends need not lose
  // its record.
  int32_t currentWinStreak{};
  int32_t highestWinStreak{};
  int32_t currentLoseStreak{};
  int32_t highestLoseStreak{};
  int64_t biggestWin{};
  int64_t biggestLoss{};
  int32_t highestFanWin{};
  int32_t highestFanLose{};
  double movingAverageFanWin{};
  double movingAverageFanLose{};
  int32_t matchesWon5Fan{};
  int32_t matchesWon10Fan{};
  int32_t matchesWon20Fan{};
  int32_t matchesWon30Fan{};
  int32_t matchesWon40Fan{};
  int32_t matchesWon50Fan{};
  int32_t matchesWon60Fan{};
  int32_t matchesWon70Fan{};
  double movingAverageJokers{};
  int32_t matches4Jokers{};
  int32_t matchesWonNoJokers{};
  int32_t highestKongMultiplierWin{};
  int32_t highestKongMultiplier{};
};

}  // namespace tilehaven::model
