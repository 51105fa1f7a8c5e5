/*
 * Turns a finished quest or achievement into currency through a fixed run of checks: the record
 * must exist, must still have something to claim and must have reached its requirement. A check
 * that fails throws before any write, so a refused claim leaves the record as it was. A claim that
 * passes marks the record and hands its rewards to the career, and that mark is what makes a
 * second claim fail.
 */
#include "standin/lobby/quests.h"

#include "model/player/player.h"
#include "model/player/quest.h"
#include "standin/lobby/career.h"
#include "standin/refusal.h"

namespace tilehaven::standin {

model::CurrencyList ClaimQuest(model::Player& player, Career& career, std::string_view groupId,
                               std::string_view questId) {
  // A player without quest groups, an unknown group and an unknown quest all end as a null quest,
  // and so in the same refusal.
  const auto group = player.playerQuestGroups ? player.playerQuestGroups->ValueOr(groupId) : nullptr;
  const auto quest = group ? group->quests.ValueOr(questId) : nullptr;
  Require(quest != nullptr, GameStatus::ERR_QUEST_NOT_FOUND);
  Require(!quest->questRewardsClaimed, GameStatus::ERR_QUEST_REWARD_ALREADY_CLAIMED);
  Require(quest->questProgress >= quest->questRequirement, GameStatus::ERR_QUEST_NOT_COMPLETED);
  quest->questRewardsClaimed = true;
  career.Grant(quest->questRewards);
  return quest->questRewards;
}

model::CurrencyList ClaimAchievement(model::Player& player, Career& career, model::AchievementType type) {
  const auto achievement = player.playerAchievements ? player.playerAchievements->ValueOr(EnumName(type)) : nullptr;
  Require(achievement != nullptr, GameStatus::ERR_ACHIEVEMENT_NOT_FOUND);
  // With a next tier of 1, a claimed count of 0 passes and a count of 1 is refused as maxed,
  // whatever the progress.
  Require(achievement->achievementTiersClaimed < achievement->nextTier, GameStatus::ERR_ACHIEVEMENT_MAXED);
  Require(achievement->achievementProgress >= achievement->nextTierRequirement,
          GameStatus::ERR_ACHIEVEMENT_NOT_COMPLETED);
  // The setup gives one tier to each achievement, so a claim leaves it done.
  achievement->achievementTiersClaimed = achievement->nextTier;
  const model::CurrencyList granted = achievement->nextTierRewards;
  career.Grant(granted);
  return granted;
}

}  // namespace tilehaven::standin
