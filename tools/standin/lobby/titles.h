// Which titles a player's badge shows.
#pragma once

#include <vector>

#include "model/fwd.h"
#include "model/player/achievement.h"

namespace tilehaven::standin {

// The most that a badge shows.
inline constexpr size_t MOST_EQUIPPED_TITLES = 5;

// Each title must be unlocked, and named once. Throws `Refusal` and changes nothing otherwise.
void EquipTitles(model::Player& player, const Shared<model::GameConfig>& config,
                 const std::vector<model::AchievementType>& titles);

}  // namespace tilehaven::standin
