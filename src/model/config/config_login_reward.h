// The login-reward calendars. Each recurrence of a calendar's countdown is one reward day, counted from 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/config/config.h"
#include "model/player/game_currency.h"
#include "model/time/countdown.h"

namespace tilehaven::model {

class ConfigLoginReward : public ConfigSection<ConfigLoginReward> {
  DECLARE_CLASS(ConfigLoginReward, Config);

  struct LoginRewardGroupProperties {
    DECLARE_STRUCT(LoginRewardGroupProperties);

    Shared<DateRange> GetFullDateRange() const;
    int32_t GetRecurCount() const;
    // -1 outside the calendar.
    int32_t GetCurrentRecurrence(DateTime now) const;
    // Those of the day, or in a sequential calendar those of the player's claim number `sequence`.
    std::optional<CurrencyList> GetRewards(int32_t recurrence, int32_t sequence) const;

    std::string loginRewardGroupID;
    Shared<Countdown> loginRewardCountdown;
    std::string loginRewardMailTitleDisplayID;
    std::string loginRewardMailContentDisplayID;
    int64_t loginRewardMailExpiryMillis{};
    bool loginRewardsSequential{};
    OrderedMap<int32_t, std::optional<CurrencyList>> loginRewards;
  };

  Shared<LoginRewardGroupProperties> GetLoginRewardGroupProperties(std::string_view groupID) const;

  OrderedMap<std::string, Shared<LoginRewardGroupProperties>> configLoginRewardGroups;
};

}  // namespace tilehaven::model
