// The machines of the slot-machine game: when each runs, what a spin costs and what its slots give.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/config/config.h"
#include "model/fwd.h"
#include "model/player/game_currency.h"
#include "model/time/multi_countdown.h"

namespace tilehaven::model {

class ConfigSmallMary : public ConfigSection<ConfigSmallMary> {
  DECLARE_CLASS(ConfigSmallMary, Config);

  struct SlotRewardProperties {
    DECLARE_STRUCT(SlotRewardProperties);

    std::string displayID;
    bool isSpecial{};
    Shared<GameCurrency> reward;
  };

  struct SlotProperties {
    DECLARE_STRUCT(SlotProperties);

    // The normal reward when the slot lacks the one that is asked for.
    Shared<SlotRewardProperties> GetReward(bool special, bool replacement) const;
    // The same, but a special cosmetic that the player holds at its highest level gives way to the replacement.
    Shared<SlotRewardProperties> GetReward(const Shared<Player>& player, const Shared<GameConfig>& config, bool special,
                                           bool replacement) const;
    std::string ToString(bool special = true, bool replacement = false) const;

    int32_t slot{};
    int32_t weight{};
    std::string normalDisplayID;
    std::string specialDisplayID;
    std::string replacementSpecialDisplayID;
    Shared<GameCurrency> normalReward;
    Shared<GameCurrency> specialReward;
    Shared<GameCurrency> replacementSpecialReward;
  };

  struct SmallMaryProperties {
    DECLARE_STRUCT(SmallMaryProperties);

    bool IsSmallMaryOnGoing(std::optional<DateTime> now) const;
    bool IsGuaranteedSpecial(int32_t spins) const;
    // Of the slot, or of the nearest one below it.
    Shared<SlotProperties> GetSlotProperties(int32_t slot) const;

    std::string smallMaryID;
    std::string smallMaryType;
    Shared<MultiCountdown<Countdown>> smallMaryCountdown;
    int64_t smallMaryTokenSpinCost{};
    int64_t smallMaryGemSpinCost{};
    int32_t smallMaryGuaranteedSpecialSpins{};  // 0: never.
    OrderedMap<int32_t, Shared<SlotProperties>> smallMarySlots;
  };

  Shared<SmallMaryProperties> GetSmallMaryProperties(std::string_view id) const;
  // The first, in the server's order.
  Shared<SmallMaryProperties> GetOngoingSmallMaryPropertiesByType(std::string_view type, DateTime now) const;

  OrderedMap<std::string, Shared<SmallMaryProperties>> configSmallMaryProperties;
};

}  // namespace tilehaven::model
