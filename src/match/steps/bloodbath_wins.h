// Works out what each win of a bloodbath step shows, from the step and the match record that it was applied to.
#pragma once

#include <cstdint>
#include <vector>

#include "match/steps/game_controller.h"

namespace tilehaven::match {

// In the order in which they are shown; none when nobody won. Where several seats win on one tile, the earlier wins
// show its discarder as if the later ones were not paid yet.
std::vector<GameController::BloodBathAnimationData> CollectBloodBathWins(
    const model::response::ResponseMatchAction& step, const model::Match& match);

// Without what a chip boost added.
int64_t UnboostedWinnings(const model::MatchPlayer& player);

}  // namespace tilehaven::match
