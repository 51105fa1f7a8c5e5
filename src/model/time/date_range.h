// A window of time, and that of an event. Dates are compared as instants, whether they are local or UTC.
#pragma once

#include <cstdint>
#include <optional>

#include "base/date_time.h"
#include "model/model.h"

namespace tilehaven::model {

// The start is inside and the end outside; an absent bound is open.
class DateRange : public Model {
  DECLARE_CLASS(DateRange, Model);

  DateRange() = default;
  DateRange(std::optional<DateTime> start, std::optional<DateTime> end) : start(start), end(end) {}

  bool IsBeforeRange(DateTime time) const;
  bool IsAfterRange(DateTime time) const;
  bool IsWithinRange(DateTime time) const;
  // Negative once the bound has passed. These throw when it is absent.
  int64_t GetMillisToStart(DateTime time) const;
  int64_t GetMillisToEnd(DateTime time) const;
  // -1 without a start.
  int64_t GetRangeMillis() const;

  std::optional<DateTime> start;
  std::optional<DateTime> end;
};

// An event initialises from its start, is open for a while, is closed until its end, and stays visible after that.
class EventDateRange : public DateRange {
  DECLARE_CLASS(EventDateRange, DateRange);

  using DateRange::DateRange;

  bool IsOngoing(DateTime time) const { return IsWithinRange(time); }
  bool IsInitializing(DateTime time) const;
  bool IsOpen(DateTime time) const;
  bool IsClosed(DateTime time) const;
  // 0 when that date is absent.
  int64_t GetMillisToOpen(DateTime time) const;
  int64_t GetMillisToClose(DateTime time) const;

  std::optional<DateTime> open;
  std::optional<DateTime> close;
  std::optional<DateTime> endVisible;
};

}  // namespace tilehaven::model
