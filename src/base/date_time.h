// Dates, spans and time zones, counted in ticks of 100 ns. Dates run from year 1 to year 9999 of the Gregorian
// calendar, a range that the server uses in full and that a nanosecond clock cannot hold. Whatever leaves the range
// throws `Error`. Nothing here reads a clock: the current time comes from `platform::Clock`.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tilehaven {

// A signed length of time.
class TimeSpan {
 public:
  static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
  static constexpr int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;
  static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
  static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
  static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

  constexpr TimeSpan() = default;

  static constexpr TimeSpan Zero() { return {}; }
  static constexpr TimeSpan Min() { return FromTicks(std::numeric_limits<int64_t>::min()); }
  static constexpr TimeSpan Max() { return FromTicks(std::numeric_limits<int64_t>::max()); }
  static constexpr TimeSpan FromTicks(int64_t ticks) {
    TimeSpan span;
    span.ticks = ticks;
    return span;
  }
  // These round to the nearest tick.
  static TimeSpan FromMilliseconds(double milliseconds);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromDays(double days);

  constexpr int64_t Ticks() const { return ticks; }

  // The components, each with the sign of the span.
  constexpr int Days() const { return static_cast<int>(ticks / TICKS_PER_DAY); }
  constexpr int Hours() const { return static_cast<int>(ticks / TICKS_PER_HOUR % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks / TICKS_PER_MINUTE % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks / TICKS_PER_SECOND % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks / TICKS_PER_MILLISECOND % 1000); }

  constexpr double TotalDays() const { return static_cast<double>(ticks) / TICKS_PER_DAY; }
  constexpr double TotalHours() const { return static_cast<double>(ticks) / TICKS_PER_HOUR; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TICKS_PER_MINUTE; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TICKS_PER_SECOND; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TICKS_PER_MILLISECOND; }

  TimeSpan Abs() const { return ticks < 0 ? -*this : *this; }

  // By component: d, h, hh, m, mm, s, ss, f to fffffff; a backslash or quotes make literals; the sign is dropped.
  // Without a format: "[-][d.]hh:mm:ss[.fffffff]".
  std::string ToString(std::string_view format = {}) const;

  TimeSpan operator-() const { return Zero() - *this; }
  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const;
  TimeSpan operator*(int64_t factor) const;
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  int64_t ticks = 0;
};

enum class DateTimeKind : uint8_t { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A reading of a wall clock, with a mark that says which clock. Comparison and subtraction look at the ticks alone,
// so convert both sides to the same kind first. The default is the minimum, 0001-01-01 00:00:00.
class DateTime {
 public:
  static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;
  static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime Min() { return {}; }
  static DateTime Max() { return FromTicks(MAX_TICKS); }
  static DateTime UnixEpoch() { return FromTicks(UNIX_EPOCH_TICKS, DateTimeKind::Utc); }
  static DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
  static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // The result is marked UTC.
  static DateTime FromUnixMilliseconds(int64_t milliseconds);
  // Reads ISO 8601: "yyyy-MM-dd", then optionally "THH:mm", ":ss", ".fffffff" and "Z" or an offset. With "Z" or an
  // offset the result is in UTC, without either it is unspecified.
  static std::optional<DateTime> ParseIso(std::string_view text);

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  constexpr int64_t Ticks() const { return ticks; }
  constexpr DateTimeKind Kind() const { return kind; }
  // The same reading under another mark.
  DateTime WithKind(DateTimeKind newKind) const { return FromTicks(ticks, newKind); }

  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  tilehaven::DayOfWeek DayOfWeek() const;
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  int Millisecond() const { return TimeOfDay().Milliseconds(); }
  // Midnight of the same day.
  DateTime Date() const { return *this - TimeOfDay(); }
  TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(ticks % TimeSpan::TICKS_PER_DAY); }

  // Years and months keep the day of the month, or take the last day of a shorter month.
  DateTime AddYears(int years) const;
  DateTime AddMonths(int months) const;
  DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
  DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
  DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
  DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
  DateTime AddMilliseconds(double milliseconds) const { return *this + TimeSpan::FromMilliseconds(milliseconds); }
  DateTime AddTicks(int64_t count) const { return *this + TimeSpan::FromTicks(count); }

  // Conversions through `TimeZone::Local()`. An unspecified date counts as being of the other kind. They never throw:
  // the minimum and the maximum stay what they are, and dates next to them are clamped.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  // Of `ToUniversalTime()`, rounded down.
  int64_t ToUnixMilliseconds() const;

  // yyyy yy, MMMM MMM MM M, dddd ddd dd d, HH H hh h, mm m, ss s, f to fffffff, tt, zzz, K, in English; a backslash
  // or quotes make literals. Without a format: "MM/dd/yyyy HH:mm:ss".
  std::string ToString(std::string_view format = {}) const;

  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const { return *this + -span; }
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
  constexpr TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(ticks - other.ticks); }
  constexpr bool operator==(const DateTime& other) const { return ticks == other.ticks; }
  constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

 private:
  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;
};

// How far a place's clocks are ahead of UTC at each moment.
class TimeZone {
 public:
  using Rule = std::function<TimeSpan(DateTime utc)>;

  explicit TimeZone(Rule rule);

  static TimeZone Utc() { return Fixed(TimeSpan::Zero()); }
  static TimeZone Fixed(TimeSpan offset);
  // The zone that the operating system is set to.
  static TimeZone System();

  // The zone of all local dates: UTC until it is set. Both may be called from any thread.
  static TimeZone Local();
  static void SetLocal(TimeZone zone);

  // A date that is not marked UTC is read as this zone's wall clock. A reading that a change of the clocks skips or
  // repeats takes the smaller of the two offsets, which is standard time.
  TimeSpan UtcOffset(DateTime date) const;
  // `Local().UtcOffset(date)`, without the lock or a copy of the zone while the local zone is fixed.
  static TimeSpan LocalOffset(DateTime date);
  // The offset of the local zone while it keeps one at every moment.
  static std::optional<TimeSpan> FixedLocalOffset();

 private:
  Rule rule;
};

}  // namespace tilehaven
