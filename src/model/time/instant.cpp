#include "model/time/instant.h"

#include <algorithm>

#include "model/util/saturate.h"

namespace tilehaven::model {

bool HasReached(DateTime now, std::optional<DateTime> moment) {
  return moment && now.ToUniversalTime() >= moment->ToUniversalTime();
}

bool IsBefore(DateTime now, std::optional<DateTime> moment) { return moment && !HasReached(now, moment); }

int64_t MillisBetween(DateTime from, DateTime to) {
  return (to.ToUniversalTime() - from.ToUniversalTime()).Ticks() / TimeSpan::TICKS_PER_MILLISECOND;
}

DateTime ShiftByMillis(DateTime date, WideInt millis) {
  if (millis == 0) return date;
  const WideInt ticks =
      date.ToUniversalTime().Ticks() + WideInt{Saturate<int64_t>(millis)} * TimeSpan::TICKS_PER_MILLISECOND;
  const auto clamped = static_cast<int64_t>(std::clamp<WideInt>(ticks, 0, DateTime::MAX_TICKS));
  const DateTime utc = DateTime::FromTicks(clamped, DateTimeKind::Utc);
  return date.Kind() == DateTimeKind::Utc ? utc : utc.ToLocalTime();
}

}  // namespace tilehaven::model
