/*
 * Reduces dates to UTC ticks, so that local and UTC dates can be compared, subtracted and shifted
 * together. Comparisons and differences look up the local offset once for both dates, and UtcTicks
 * falls back to a full conversion where that offset cannot be used.
 */
#include "model/time/instant.h"

#include <algorithm>

#include "model/util/saturate.h"

namespace tilehaven::model {
namespace {

constexpr int64_t DAY = TimeSpan::TICKS_PER_DAY;

// What `date.ToUniversalTime().Ticks()` gives. A UTC date is its own instant; so is a local one less a fixed offset,
// away from the ends of time, where no clamping can apply.
int64_t UtcTicks(DateTime date, std::optional<TimeSpan> fixedOffset) {
  if (date.Kind() == DateTimeKind::Utc) return date.Ticks();
  // The offset is at most a day and the date at least two days from either limit, so the
  // subtraction stays in range.
  if (fixedOffset && fixedOffset->Ticks() >= -DAY && fixedOffset->Ticks() <= DAY && date.Ticks() >= 2 * DAY &&
      date.Ticks() <= DateTime::MAX_TICKS - 2 * DAY) {
    return date.Ticks() - fixedOffset->Ticks();
  }
  return date.ToUniversalTime().Ticks();
}

std::optional<TimeSpan> FixedOffsetFor(DateTime first, DateTime second) {
  if (first.Kind() == DateTimeKind::Utc && second.Kind() == DateTimeKind::Utc) return std::nullopt;
  return TimeZone::FixedLocalOffset();
}

}  // namespace

bool HasReached(DateTime now, std::optional<DateTime> moment) {
  if (!moment) return false;
  const std::optional<TimeSpan> fixedOffset = FixedOffsetFor(now, *moment);
  return UtcTicks(now, fixedOffset) >= UtcTicks(*moment, fixedOffset);
}

bool IsBefore(DateTime now, std::optional<DateTime> moment) { return moment && !HasReached(now, moment); }

int64_t MillisBetween(DateTime from, DateTime to) {
  const std::optional<TimeSpan> fixedOffset = FixedOffsetFor(from, to);
  // At 10,000 ticks to the millisecond, 15,000 ticks give 1 and -15,000 give -1.
  return (UtcTicks(to, fixedOffset) - UtcTicks(from, fixedOffset)) / TimeSpan::TICKS_PER_MILLISECOND;
}

DateTime ShiftByMillis(DateTime date, WideInt millis) {
  if (millis == 0) return date;
  // The product can pass 64 bits, so it is formed wide; the clamp brings the sum back into the
  // range of dates before it is narrowed.
  const WideInt ticks =
      date.ToUniversalTime().Ticks() + WideInt{Saturate<int64_t>(millis)} * TimeSpan::TICKS_PER_MILLISECOND;
  const auto clamped = static_cast<int64_t>(std::clamp<WideInt>(ticks, 0, DateTime::MAX_TICKS));
  const DateTime utc = DateTime::FromTicks(clamped, DateTimeKind::Utc);
  return date.Kind() == DateTimeKind::Utc ? utc : utc.ToLocalTime();
}

}  // namespace tilehaven::model
