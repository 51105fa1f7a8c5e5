/*
 * Answers which day of a login calendar it is and what that day pays. A group's countdown supplies
 * the date range and the number of days, and `GetRewards` checks a day against that number before
 * it reads the reward table.
 */
#include "model/config/config_login_reward.h"

#include "base/fields.h"
#include "model/util/saturate.h"

namespace tilehaven::model {

DEFINE_CLASS(ConfigLoginReward::LoginRewardGroupProperties,
             "com.qrv.mahjong.game.model.config.ConfigLoginReward.LoginRewardGroupProperties",
             FIELD(loginRewardGroupID), FIELD(loginRewardCountdown), FIELD(loginRewardMailTitleDisplayID),
             FIELD(loginRewardMailContentDisplayID), FIELD(loginRewardMailExpiryMillis), FIELD(loginRewardsSequential),
             FIELD(loginRewards));

DEFINE_CLASS(ConfigLoginReward, "com.qrv.mahjong.game.model.config.ConfigLoginReward", FIELD(configLoginRewardGroups));

Shared<DateRange> ConfigLoginReward::LoginRewardGroupProperties::GetFullDateRange() const {
  return loginRewardCountdown ? loginRewardCountdown->GetFullDateRange() : nullptr;
}

int32_t ConfigLoginReward::LoginRewardGroupProperties::GetRecurCount() const {
  return loginRewardCountdown ? loginRewardCountdown->countdownRecurCount : 0;
}

int32_t ConfigLoginReward::LoginRewardGroupProperties::GetCurrentRecurrence(DateTime now) const {
  const Shared<DateRange> calendar = GetFullDateRange();
  // Also covers a missing countdown, for which the range is null, so the dereference below needs
  // no check of its own.
  if (!calendar || !calendar->IsWithinRange(now)) return -1;
  // The countdown counts from 0 and reward days from 1. Adding in the wider type keeps the largest
  // recurrence from overflowing before it is clamped.
  return Saturate<int32_t>(WideInt{loginRewardCountdown->GetRecurrence(now)} + 1);
}

std::optional<CurrencyList> ConfigLoginReward::LoginRewardGroupProperties::GetRewards(int32_t recurrence,
                                                                                      int32_t sequence) const {
  // Rejects the -1 of `GetCurrentRecurrence`, and each day of a group without a countdown, whose
  // count is 0. A sequential calendar is checked by day as well, though it pays by claim: on day 3
  // with claim 2, it reads row 2.
  if (recurrence < 1 || recurrence > GetRecurCount()) return std::nullopt;
  return loginRewards.ValueOr(loginRewardsSequential ? sequence : recurrence);
}

Shared<ConfigLoginReward::LoginRewardGroupProperties> ConfigLoginReward::GetLoginRewardGroupProperties(
    std::string_view groupID) const {
  return configLoginRewardGroups.ValueOr(groupID);
}

}  // namespace tilehaven::model
