// Dates as instants: these give the same answer for a local date and for the same moment in UTC.
#pragma once

#include <cstdint>
#include <optional>

#include "base/date_time.h"
#include "model/util/saturate.h"

namespace tilehaven::model {

// Whether the moment is present and `now` is at or after it.
bool HasReached(DateTime now, std::optional<DateTime> moment);
// Whether the moment is present and `now` is before it.
bool IsBefore(DateTime now, std::optional<DateTime> moment);
// Whole milliseconds, truncated toward zero.
int64_t MillisBetween(DateTime from, DateTime to);
// The result is UTC or local as the date is, and stops at the minimum and the maximum date.
DateTime ShiftByMillis(DateTime date, WideInt millis);

}  // namespace tilehaven::model
