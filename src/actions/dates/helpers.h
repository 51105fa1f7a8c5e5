// Graph variables have no date type, so dates and durations travel as tick strings: the decimal text of their count of
// 100 ns ticks. What cannot be read, and a date out of range, is tick 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/text.h"

namespace tilehaven::actions {

class Helpers {
 public:
  static std::string LongToString(int64_t value) { return std::to_string(value); }
  static int64_t StringToLong(std::string_view text, int64_t fallback = 0) {
    return ParseInt64(text).value_or(fallback);
  }

  static int64_t DateTimeToLong(DateTime date) { return date.Ticks(); }
  static DateTime LongToDateTime(int64_t ticks) {
    return ticks >= 0 && ticks <= DateTime::Max().Ticks() ? DateTime::FromTicks(ticks) : DateTime::Min();
  }
  static std::string DateTimeToString(DateTime date) { return LongToString(DateTimeToLong(date)); }
  static DateTime StringToDateTime(std::string_view text) { return LongToDateTime(StringToLong(text)); }

  static int64_t TimeSpanToLong(TimeSpan duration) { return duration.Ticks(); }
  static TimeSpan LongToTimeSpan(int64_t ticks) { return TimeSpan::FromTicks(ticks); }
  static std::string TimeSpanToString(TimeSpan duration) { return LongToString(TimeSpanToLong(duration)); }
  static TimeSpan StringToTimeSpan(std::string_view text) { return LongToTimeSpan(StringToLong(text)); }
};

}  // namespace tilehaven::actions
