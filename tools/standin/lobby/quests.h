// The claims of quests and achievements. The new player's quests and achievements come with the setup; nothing here
// counts progress, so only what the setup makes complete can be claimed.
#pragma once

#include <string_view>

#include "model/fwd.h"
#include "model/player/achievement.h"
#include "model/player/game_currency.h"

namespace tilehaven::standin {

class Career;

// Both return what they granted, and throw `Refusal` for a claim that the record does not allow.
model::CurrencyList ClaimQuest(model::Player& player, Career& career, std::string_view groupId,
                               std::string_view questId);
model::CurrencyList ClaimAchievement(model::Player& player, Career& career, model::AchievementType type);

}  // namespace tilehaven::standin
