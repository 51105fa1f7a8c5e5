// A recurring window of time, the form of every schedule that the server sends. Window r starts r periods after the
// start date. Nothing here reads a clock: callers pass the server's time.
#pragma once

#include <cstdint>
#include <optional>

#include "base/date_time.h"
#include "base/enum_names.h"
#include "base/shared.h"
#include "model/model.h"
#include "model/time/date_range.h"

namespace tilehaven::model {

enum class DurationType { SECONDS, MINUTES, HOURS, DAYS, WEEKS, PERMANENT };
ENUM_NAMES(DurationType, SECONDS, MINUTES, HOURS, DAYS, WEEKS, PERMANENT);

enum class RecurType { NONE, SECONDLY, MINUTELY, HOURLY, DAILY, WEEKLY };
ENUM_NAMES(RecurType, NONE, SECONDLY, MINUTELY, HOURLY, DAILY, WEEKLY);

class Countdown : public Model {
  DECLARE_CLASS(Countdown, Model);

  using DurationType = model::DurationType;
  using RecurType = model::RecurType;

  Countdown() = default;
  Countdown(std::optional<DateTime> startDate, std::optional<DurationType> durationType, int64_t duration,
            std::optional<RecurType> recurType = RecurType::NONE, int64_t recurPeriod = 1, int32_t recurCount = 1);
  // One window, yet to be given a start and a length.
  static Shared<Countdown> Create();

  // 0 for a window that never ends.
  int64_t GetDurationMillis() const;
  // 0 for a window that does not recur.
  int64_t GetRecurMillis() const;

  // The index of the first window that has not ended.
  int32_t GetRecurrence(DateTime now) const;
  // None past the last window. A negative index gives a window before the start date.
  Shared<DateRange> GetDateRange(int32_t recurrence) const;
  Shared<DateRange> GetNextDateRange(DateTime now) const;
  bool IsCountdownOngoing(DateTime now) const;
  // From the start date to the end of the last window.
  Shared<DateRange> GetFullDateRange() const;

  std::optional<DateTime> countdownStartDate;
  std::optional<DurationType> countdownDurationType;
  int64_t countdownDuration{};
  std::optional<RecurType> countdownRecurType;
  int64_t countdownRecurPeriod{};
  int32_t countdownRecurCount{};  // 0 or less: without end.

 private:
  bool HasStart() const;
};

class EventCountdown : public Countdown {
  DECLARE_CLASS(EventCountdown, Countdown);

  using Countdown::Countdown;
  static Shared<EventCountdown> Create();

  Shared<EventDateRange> GetNextEventDateRange(DateTime now) const;
  // The earliest window that has ended and is still visible.
  Shared<EventDateRange> GetPastVisibleEventDateRange(DateTime now) const;

  int64_t eventOpenMillisAfterStart{};
  int64_t eventCloseMillisBeforeEnd{};
  int64_t eventVisibleMillisAfterEnd{};
};

}  // namespace tilehaven::model
