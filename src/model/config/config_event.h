// The game's events, each with its schedule.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/enum_names.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/config/config.h"
#include "model/model.h"
#include "model/time/multi_countdown.h"

namespace tilehaven::model {

// Describes the game's events and the section that stores them under their type names. An `Event`
// combines a shared countdown with millisecond offsets, and its queries take the current time from
// the caller. `ConfigEvent` offers the ongoing and open checks by type name, so callers need not
// hold the event itself.
enum class EventType {
  LEADERBOARD_MONTHLY,
  LEADERBOARD_WEEKLY,
  TOURNAMENT_KOM,
  PREKOM,
  TOURNAMENT_TILESWAP,
  PRETILESWAP,
  TOURNAMENT_BLOODBATH,
  PREBLOODBATH,
  BOSS,
  BOSS_BLOODBATH,
  BAWANG,
};
// Repeats the enumerators by hand, so a new event type must be added to both lists. These names
// are also the keys of `configEvents`; renaming one breaks the match with the configuration.
ENUM_NAMES(EventType, LEADERBOARD_MONTHLY, LEADERBOARD_WEEKLY, TOURNAMENT_KOM, PREKOM, TOURNAMENT_TILESWAP, PRETILESWAP,
           TOURNAMENT_BLOODBATH, PREBLOODBATH, BOSS, BOSS_BLOODBATH, BAWANG);

class Event : public Model {
  DECLARE_CLASS(Event, Model);

  using EventType = model::EventType;

  // The current or next window.
  Shared<EventDateRange> GetNextEventDateRange(DateTime now) const;
  Shared<EventDateRange> GetPastVisibleEventDateRange(DateTime now) const;
  bool IsEventOngoing(DateTime now) const;
  bool IsEventOpen(DateTime now) const;

  std::string eventType;
  // Null in a default-constructed event, so check it before use.
  Shared<MultiEventCountdown> eventDates;
  int32_t eventSubseasons{};
  std::vector<int32_t> eventThemedSeasons;
  OrderedMap<int32_t, std::string> eventSeasonFramePrefixes;
  int64_t eventOpenMillisAfterStart{};
  int64_t eventCloseMillisBeforeEnd{};
  int64_t eventVisibleMillisAfterEnd{};
};

class ConfigEvent : public ConfigSection<ConfigEvent> {
  DECLARE_CLASS(ConfigEvent, Config);

  bool IsEventOngoing(std::string_view eventType, DateTime now) const;
  bool IsEventOpen(std::string_view eventType, DateTime now) const;

  OrderedMap<std::string, Shared<Event>> configEvents;  // By `EventType` name.
};

}  // namespace tilehaven::model
