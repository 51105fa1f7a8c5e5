/*
 * Places a moment against a window or an event's phases by comparing instants. An absent date
 * makes both HasReached and IsBefore give false, and the negations here rely on that: without a
 * start nothing is before the range, and without an end nothing is after it.
 */
#include "model/time/date_range.h"

#include "base/fields.h"
#include "model/time/instant.h"

namespace tilehaven::model {

DEFINE_CLASS(DateRange, "com.qrv.common.model.util.DateRange", FIELD(start), FIELD(end));

DEFINE_CLASS(EventDateRange, "com.qrv.common.model.util.EventDateRange", FIELD(open), FIELD(close), FIELD(endVisible));

bool DateRange::IsBeforeRange(DateTime time) const { return IsBefore(time, start); }

bool DateRange::IsAfterRange(DateTime time) const { return HasReached(time, end); }

bool DateRange::IsWithinRange(DateTime time) const { return !IsBeforeRange(time) && !IsAfterRange(time); }

int64_t DateRange::GetMillisToStart(DateTime time) const { return MillisBetween(time, start.value()); }

int64_t DateRange::GetMillisToEnd(DateTime time) const { return MillisBetween(time, end.value()); }

// A start without an end throws, since the end is read through GetMillisToEnd.
int64_t DateRange::GetRangeMillis() const { return start ? GetMillisToEnd(*start) : -1; }

// Each phase includes the date that begins it and excludes the one that ends it, so dates in order
// give phases without overlap.
bool EventDateRange::IsInitializing(DateTime time) const { return !IsBeforeRange(time) && IsBefore(time, open); }

bool EventDateRange::IsOpen(DateTime time) const { return HasReached(time, open) && IsBefore(time, close); }

bool EventDateRange::IsClosed(DateTime time) const { return HasReached(time, close) && !IsAfterRange(time); }

int64_t EventDateRange::GetMillisToOpen(DateTime time) const { return open ? MillisBetween(time, *open) : 0; }

int64_t EventDateRange::GetMillisToClose(DateTime time) const { return close ? MillisBetween(time, *close) : 0; }

}  // namespace tilehaven::model
