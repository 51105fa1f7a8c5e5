/*
 * Lists the members of Achievement that travel: its progress, the tiers claimed, and the next tier
 * with its requirement and rewards.
 */
#include "model/player/achievement.h"

#include "base/fields.h"

namespace tilehaven::model {

DEFINE_CLASS(Achievement, "com.qrv.mahjong.game.model.Achievement", FIELD(achievementType), FIELD(achievementProgress),
             FIELD(achievementConsecutiveProgress), FIELD(achievementTiersClaimed), FIELD(nextTier),
             FIELD(nextTierRequirement), FIELD(nextTierRewards));

}  // namespace tilehaven::model
