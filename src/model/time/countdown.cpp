/*
 * Turns a start date, a duration and an optional repetition into concrete date ranges, working in
 * milliseconds. GetRecurrence finds the index of the window that is running or comes next,
 * GetDateRange turns an index into dates, and the other queries build on these two. EventCountdown
 * narrows such a window to the time the event is open and extends how long it stays visible. A
 * duration of 0 means no end, and a period of 0 means no repetition.
 */
#include "model/time/countdown.h"

#include <algorithm>

#include "base/fields.h"
#include "model/time/instant.h"
#include "model/util/saturate.h"

namespace tilehaven::model {
namespace {

constexpr int64_t SECOND = 1000;
constexpr int64_t MINUTE = 60 * SECOND;
constexpr int64_t HOUR = 60 * MINUTE;
constexpr int64_t DAY = 24 * HOUR;
constexpr int64_t WEEK = 7 * DAY;

// In the order of DurationType and of RecurType.
constexpr int64_t DURATION_UNITS[] = {SECOND, MINUTE, HOUR, DAY, WEEK, 0};
constexpr int64_t RECUR_UNITS[] = {0, SECOND, MINUTE, HOUR, DAY, WEEK};

// Gives 0 for a missing unit or a count that is not positive, which callers read as not set. The
// unit's enum value is the index into the table, so 3 with HOUR gives 10,800,000.
template <class Unit>
int64_t ToMillis(int64_t count, std::optional<Unit> unit, const int64_t (&unitMillis)[6]) {
  return unit && count > 0 ? Saturate<int64_t>(WideInt{count} * unitMillis[static_cast<size_t>(*unit)]) : 0;
}

}  // namespace

DEFINE_CLASS(Countdown, "com.qrv.common.model.util.Countdown", FIELD(countdownStartDate), FIELD(countdownDurationType),
             FIELD(countdownDuration), FIELD(countdownRecurType), FIELD(countdownRecurPeriod),
             FIELD(countdownRecurCount));

DEFINE_CLASS(EventCountdown, "com.qrv.mahjong.game.model.util.EventCountdown", FIELD(eventOpenMillisAfterStart),
             FIELD(eventCloseMillisBeforeEnd), FIELD(eventVisibleMillisAfterEnd));

Countdown::Countdown(std::optional<DateTime> startDate, std::optional<DurationType> durationType, int64_t duration,
                     std::optional<RecurType> recurType, int64_t recurPeriod, int32_t recurCount)
    : countdownStartDate(startDate),
      countdownDurationType(durationType),
      countdownDuration(duration),
      countdownRecurType(recurType),
      countdownRecurPeriod(recurPeriod),
      countdownRecurCount(recurCount) {}

Shared<Countdown> Countdown::Create() { return MakeShared<Countdown>(std::nullopt, std::nullopt, 0); }

int64_t Countdown::GetDurationMillis() const {
  return ToMillis(countdownDuration, countdownDurationType, DURATION_UNITS);
}

int64_t Countdown::GetRecurMillis() const { return ToMillis(countdownRecurPeriod, countdownRecurType, RECUR_UNITS); }

// The earliest date counts as no start, so a placeholder does not produce a window.
bool Countdown::HasStart() const { return countdownStartDate && *countdownStartDate != DateTime::Min(); }

// With a duration of 1 hour and a period of 1 day, the index is 0 until 1 hour after the start.
// From then on it is 1, although that window opens only at 24 hours, and it becomes 2 at 25 hours.
// Without a period, 1 means that the single window is over.
int32_t Countdown::GetRecurrence(DateTime now) const {
  const int64_t duration = GetDurationMillis();
  if (!HasStart() || duration == 0) return 0;
  const int64_t elapsed = MillisBetween(*countdownStartDate, now);
  if (elapsed < duration) return 0;
  const int64_t period = GetRecurMillis();
  return period == 0 ? 1 : Saturate<int32_t>((elapsed - duration) / period + 1);
}

Shared<DateRange> Countdown::GetDateRange(int32_t recurrence) const {
  const int64_t period = GetRecurMillis();
  // Without a period there is one window, whatever the stored count. With a period, a count of 0
  // or less repeats without end.
  const int32_t count = period == 0 ? 1 : countdownRecurCount;
  if (!HasStart() || (count >= 1 && recurrence >= count)) return nullptr;
  const WideInt offset = WideInt{recurrence} * period;
  const int64_t duration = GetDurationMillis();
  const DateTime end = duration == 0 ? DateTime::Max() : ShiftByMillis(*countdownStartDate, offset + duration);
  return MakeShared<DateRange>(ShiftByMillis(*countdownStartDate, offset), end);
}

Shared<DateRange> Countdown::GetNextDateRange(DateTime now) const { return GetDateRange(GetRecurrence(now)); }

// The window found may still lie ahead, so now has to be checked against it.
bool Countdown::IsCountdownOngoing(DateTime now) const {
  const Shared<DateRange> window = GetNextDateRange(now);
  return window && window->IsWithinRange(now);
}

Shared<DateRange> Countdown::GetFullDateRange() const {
  const int64_t duration = GetDurationMillis();
  const int64_t period = GetRecurMillis();
  auto range = MakeShared<DateRange>(countdownStartDate, std::nullopt);
  if (duration == 0 || (period > 0 && countdownRecurCount <= 0)) {
    range->end = DateTime::Max();
  } else if (countdownStartDate) {
    // The last window starts count - 1 periods after the first: 1 hour, daily, 3 times ends 1 + 48
    // = 49 hours after the start.
    range->end = ShiftByMillis(*countdownStartDate, duration + period * (WideInt{countdownRecurCount} - 1));
  }
  return range;
}

Shared<EventCountdown> EventCountdown::Create() { return MakeShared<EventCountdown>(std::nullopt, std::nullopt, 0); }

Shared<EventDateRange> EventCountdown::GetNextEventDateRange(DateTime now) const {
  const Shared<DateRange> window = GetNextDateRange(now);
  if (!window) return nullptr;
  const DateTime start = window->start.value();
  const DateTime end = window->end.value();
  const int64_t length = window->GetRangeMillis();
  // The event never opens after its end, and never closes before it opens.
  const int64_t openAfter = std::max<int64_t>(0, std::min(eventOpenMillisAfterStart, length));
  // For a window of 10 hours that opens after 4, a setting of 8 is cut to 6, so the event closes
  // at the moment it opens.
  const int64_t closeBefore = std::max<int64_t>(0, std::min(eventCloseMillisBeforeEnd, length - openAfter));

  auto event = MakeShared<EventDateRange>(start, end);
  event->open = ShiftByMillis(start, openAfter);
  event->close = ShiftByMillis(end, -closeBefore);
  event->endVisible = ShiftByMillis(end, std::max<int64_t>(0, eventVisibleMillisAfterEnd));
  return event;
}

Shared<EventDateRange> EventCountdown::GetPastVisibleEventDateRange(DateTime now) const {
  // Looking up the window for an earlier moment finds an event that has just ended. If it ended at
  // 10:00 and stays visible for 2 hours, 11:00 is looked up as 9:00 and finds it; 12:00 becomes
  // 10:00, which already belongs to the next window.
  const Shared<EventDateRange> event = GetNextEventDateRange(ShiftByMillis(now, -WideInt{eventVisibleMillisAfterEnd}));
  return event && event->IsAfterRange(now) ? event : nullptr;
}

}  // namespace tilehaven::model
