/*
 * Lists the claim record's members that travel, and looks up claimed days.
 */
#include "model/player/login_reward_group.h"

#include <algorithm>

#include "base/fields.h"

namespace tilehaven::model {

DEFINE_CLASS(LoginRewardGroup, "com.qrv.mahjong.game.model.LoginRewardGroup", FIELD(loginRewardGroupID),
             FIELD(loginRewardRecurrenceClaimed));

// Scans the list from the front. An empty list gives false, and a day stored twice changes
// nothing.
bool LoginRewardGroup::IsRecurrenceClaimed(int32_t recurrence) const {
  return std::ranges::find(loginRewardRecurrenceClaimed, recurrence) != loginRewardRecurrenceClaimed.end();
}

}  // namespace tilehaven::model
