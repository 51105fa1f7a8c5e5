// A player's quests, in groups that each run for a range of dates.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/enum_names.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/fwd.h"
#include "model/model.h"
#include "model/player/game_currency.h"

namespace tilehaven::model {

// A new kind has to be added to ENUM_NAMES below as well, which repeats the enumerators to give
// them names.
enum class QuestType {
  COLLECT_MYSTERY_GIFT,
  PLAY_MATCH,
  WIN_MATCH,
  USE_CHIP_BOOST,
  MAKE_FAN,
  MAKE_KONG,
  WIN_WITH_MAX_CHIP_BOOST,
  PLAY_TOURNAMENT_MATCH,
  WIN_TOURNAMENT_MATCH,
  COMPLETE_QUEST,
};
ENUM_NAMES(QuestType, COLLECT_MYSTERY_GIFT, PLAY_MATCH, WIN_MATCH, USE_CHIP_BOOST, MAKE_FAN, MAKE_KONG,
           WIN_WITH_MAX_CHIP_BOOST, PLAY_TOURNAMENT_MATCH, WIN_TOURNAMENT_MATCH, COMPLETE_QUEST);

// Holds progress and requirement side by side without comparing them; completion is not decided
// here.
class Quest : public Model {
  DECLARE_CLASS(Quest, Model);

  using QuestType = model::QuestType;

  std::string questID;
  // Text, not the enum, so it can also hold a kind that QuestType does not list.
  std::string questType;
  int64_t questProgress{};
  int64_t questRequirement{};
  int32_t questLobbyNum{};
  CurrencyList questRewards;
  bool questRewardsClaimed{};
};

class QuestGroup : public Model {
  DECLARE_CLASS(QuestGroup, Model);

  static Shared<QuestGroup> Create();

  std::string questGroupID;
  // Optional, so a group without an event type differs from one whose type is empty text.
  std::optional<std::string> questGroupEventType;
  bool questGroupAutoClaim{};
  std::optional<DateTime> questGroupCreatedDate;
  // Null in a newly created group, so test it before use.
  Shared<DateRange> questGroupDateRange;
  OrderedMap<std::string, Shared<Quest>> quests;
  bool questGroupCompleted{};
};

}  // namespace tilehaven::model
