// The definitions from which the server hands out quests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/config/config.h"
#include "model/player/game_currency.h"
#include "model/time/multi_countdown.h"

namespace tilehaven::model {

class ConfigQuest : public ConfigSection<ConfigQuest> {
  DECLARE_CLASS(ConfigQuest, Config);

  struct QuestProperties {
    DECLARE_STRUCT(QuestProperties);

    std::string questID;
    std::string questType;
    int64_t questRequirement{};
    OrderedMap<int32_t, CurrencyList> questLobbyRewards;
  };

  using QuestList = std::vector<Shared<QuestProperties>>;

  struct QuestGroupProperties {
    DECLARE_STRUCT(QuestGroupProperties);

    // Those of the lobby or of the nearest one below it; failing that, those listed first.
    std::optional<QuestList> GetQuests(int32_t lobbyNum) const;

    std::string questGroupID;
    std::string questGroupEventType;
    Shared<MultiCountdown<Countdown>> questGroupCountdown;
    OrderedMap<int32_t, std::optional<QuestList>> lobbyQuests;
  };

  std::vector<Shared<QuestGroupProperties>> configQuestGroups;
};

}  // namespace tilehaven::model
