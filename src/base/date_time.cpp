/*
 * Does the arithmetic of dates and time spans on 64-bit counts of ticks, and converts between
 * local time and UTC. A date counts its ticks from the start of year 1, and its calendar fields
 * are worked out from them on demand. Sums outside the range throw, while zone conversions clamp
 * to the first or last moment. Conversions consult one local zone shared by the process, which
 * SetLocal replaces under a lock together with an atomic copy of its offset, if that is fixed.
 */
#include "base/date_time.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <utility>

#include "base/error.h"
#include "base/format.h"

namespace tilehaven {
namespace {

// The distance between day 0 of the ticks, 1 January of year 1, and day 0 of std::chrono, 1
// January 1970.
constexpr int64_t DAYS_BEFORE_UNIX_EPOCH = DateTime::UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_DAY;
constexpr int MAX_YEAR = 9999;

[[noreturn]] void ThrowSpanOverflow() { throw Error("The time span is too long"); }
[[noreturn]] void ThrowDateOutOfRange() { throw Error("The date lies outside the years 1 to 9999"); }

TimeSpan Scaled(double count, int64_t ticksEach) {
  // The whole part is multiplied as an integer: a double cannot hold every tick of a long span.
  double whole = 0;
  // Both parts carry the sign of the count: -1.5 splits into -1 and -0.5, which add up correctly
  // below.
  const double fraction = std::modf(count, &whole);
  // Guards the cast, which is undefined for a double outside the integer's range. Written as a
  // negation so that NaN, which fails every comparison, throws too.
  if (!(std::abs(whole) < 1e18)) ThrowSpanOverflow();
  return TimeSpan::FromTicks(ticksEach) * static_cast<int64_t>(whole) +
         TimeSpan::FromTicks(std::llround(fraction * static_cast<double>(ticksEach)));
}

// Dates never hold negative ticks, so the division rounds down to the start of the day.
std::chrono::year_month_day CalendarDay(int64_t ticks) {
  return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TICKS_PER_DAY - DAYS_BEFORE_UNIX_EPOCH));
}

bool Within(int value, int min, int max) { return value >= min && value <= max; }

bool IsValid(int year, int month, int day, int hour, int minute, int second) {
  // The month must be checked before the day, because DaysInMonth throws on a bad month and
  // ParseIso relies on getting false instead.
  return Within(year, 1, MAX_YEAR) && Within(month, 1, 12) && Within(day, 1, DateTime::DaysInMonth(year, month)) &&
         Within(hour, 0, 23) && Within(minute, 0, 59) && Within(second, 0, 59);
}

// For results that a zone's offset may push just past either end, where FromTicks would throw.
DateTime Clamped(int64_t ticks, DateTimeKind kind) {
  return DateTime::FromTicks(std::clamp<int64_t>(ticks, 0, DateTime::MAX_TICKS), kind);
}

// The minimum and the maximum stand for "never" and "for ever", in every zone.
bool IsEndOfTime(DateTime date) { return date == DateTime::Min() || date == DateTime::Max(); }

// Reads the fields of an ISO 8601 text, and remembers whether one was missing.
class IsoReader {
 public:
  explicit IsoReader(std::string_view text) : rest(text) {}

  bool AtEnd() const { return rest.empty(); }
  bool Succeeded() const { return !failed && AtEnd(); }

  // Consumes the character only on a match, so a caller can try one alternative after another.
  bool Accept(char character) {
    if (!rest.starts_with(character)) return false;
    rest.remove_prefix(1);
    return true;
  }

  int Number(int digits) {
    int value = 0;
    while (digits-- > 0) value = value * 10 + Digit();
    return value;
  }

  int TwoDigitsAfter(char separator) {
    if (!Accept(separator)) failed = true;
    return Number(2);
  }

  int64_t FractionTicks() {
    int64_t ticks = 0;
    // Each digit is worth a tenth of the one before: ".25" adds two tenths and five hundredths of
    // a second. Past the precision of a tick, place is 0, so further digits are read but add
    // nothing. The loop reads at least once, so a point without digits fails.
    int64_t place = TimeSpan::TICKS_PER_SECOND;
    do {
      place /= 10;
      ticks += Digit() * place;
    } while (AtDigit());
    return ticks;
  }

  std::optional<TimeSpan> Offset() {
    if (Accept('Z')) return TimeSpan::Zero();
    const bool behind = Accept('-');
    // No offset is not a failure in itself; text left over at this point makes Succeeded false.
    if (!behind && !Accept('+')) return std::nullopt;
    const int hours = Number(2);
    // Accepts "+02", "+0230" and "+02:30". Once a colon has been read, the minutes must follow.
    const int minutes = Accept(':') || !AtEnd() ? Number(2) : 0;
    if (hours > 23 || minutes > 59) failed = true;
    // The sign applies to the hours and minutes together: "-05:30" is -(5 * 60 + 30) = -330
    // minutes.
    return TimeSpan::FromMinutes((behind ? -1 : 1) * (hours * 60 + minutes));
  }

 private:
  bool AtDigit() const { return !rest.empty() && rest.front() >= '0' && rest.front() <= '9'; }

  int Digit() {
    if (!AtDigit()) {
      // A missing digit is only noted and counts as 0, so ParseIso can read on without checks and
      // ask once at the end.
      failed = true;
      return 0;
    }
    const int digit = rest.front() - '0';
    rest.remove_prefix(1);
    return digit;
  }

  std::string_view rest;
  bool failed = false;
};

// The rule of a zone that keeps one offset at every moment.
struct FixedRule {
  TimeSpan operator()(DateTime /*utc*/) const { return offset; }
  TimeSpan offset;
};

// Stands for a local zone whose offset varies, in `localFixedTicks`.
constexpr int64_t VARYING = std::numeric_limits<int64_t>::min();

struct LocalZone {
  std::mutex mutex;
  // Agrees with the 0 that localFixedTicks starts with, so both tell the same before the first
  // SetLocal.
  TimeZone zone = TimeZone::Utc();
};

// The offset of the local zone where it is fixed, so that a conversion takes neither the lock nor a copy of the zone.
// Written under the lock, with the zone; outside the zone so that a read needs no guard of its construction.
constinit std::atomic<int64_t> localFixedTicks = 0;

LocalZone& TheLocalZone() {
  // Never destroyed: worker threads may still convert dates while the process ends.
  static auto* local = new LocalZone;
  return *local;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return Scaled(milliseconds, TICKS_PER_MILLISECOND); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return Scaled(seconds, TICKS_PER_SECOND); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return Scaled(minutes, TICKS_PER_MINUTE); }
TimeSpan TimeSpan::FromHours(double hours) { return Scaled(hours, TICKS_PER_HOUR); }
TimeSpan TimeSpan::FromDays(double days) { return Scaled(days, TICKS_PER_DAY); }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  // The parameter is a copy and serves as the result. The builtin reports an overflow, which would
  // be undefined for a plain signed sum.
  if (__builtin_add_overflow(ticks, other.ticks, &other.ticks)) ThrowSpanOverflow();
  return other;
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
  if (__builtin_sub_overflow(ticks, other.ticks, &other.ticks)) ThrowSpanOverflow();
  return other;
}

TimeSpan TimeSpan::operator*(int64_t factor) const {
  TimeSpan product;
  if (__builtin_mul_overflow(ticks, factor, &product.ticks)) ThrowSpanOverflow();
  return product;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind(kind) {
  if (!IsValid(year, month, day, hour, minute, second) || !Within(millisecond, 0, 999)) {
    throw Error(Format("{0}-{1:D2}-{2:D2} {3:D2}:{4:D2}:{5:D2}.{6:D3} is not a date", year, month, day, hour, minute,
                       second, millisecond));
  }
  // Valid only because the fields were checked above: the conversion to days does not reject a day
  // that the month lacks.
  const std::chrono::sys_days midnight = std::chrono::year(year) / month / day;
  ticks = (midnight.time_since_epoch().count() + DAYS_BEFORE_UNIX_EPOCH) * TimeSpan::TICKS_PER_DAY +
          hour * TimeSpan::TICKS_PER_HOUR + minute * TimeSpan::TICKS_PER_MINUTE + second * TimeSpan::TICKS_PER_SECOND +
          millisecond * TimeSpan::TICKS_PER_MILLISECOND;
}

DateTime DateTime::Utc(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  return {year, month, day, hour, minute, second, millisecond, DateTimeKind::Utc};
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
  if (ticks < 0 || ticks > MAX_TICKS) ThrowDateOutOfRange();
  DateTime date;
  date.ticks = ticks;
  date.kind = kind;
  return date;
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
  return UnixEpoch() + TimeSpan::FromTicks(TimeSpan::TICKS_PER_MILLISECOND) * milliseconds;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  IsoReader reader(text);
  const int year = reader.Number(4);
  const int month = reader.TwoDigitsAfter('-');
  const int day = reader.TwoDigitsAfter('-');
  int hour = 0;
  int minute = 0;
  int second = 0;
  int64_t fraction = 0;
  std::optional<TimeSpan> offset;
  if (reader.Accept('T')) {
    hour = reader.Number(2);
    minute = reader.TwoDigitsAfter(':');
    // Seconds are optional, and a fraction is read only after them.
    if (reader.Accept(':')) {
      second = reader.Number(2);
      if (reader.Accept('.')) fraction = reader.FractionTicks();
    }
    offset = reader.Offset();
  }
  // Checked before the date is built, since the constructor would throw where a bad text should
  // give nullopt.
  if (!reader.Succeeded() || !IsValid(year, month, day, hour, minute, second)) return std::nullopt;
  const DateTime reading = DateTime(year, month, day, hour, minute, second).AddTicks(fraction);
  // Local time minus offset is UTC: 10:00+02:00 becomes 08:00 UTC. Without an offset the fields
  // are kept as written.
  return offset ? Clamped(reading.ticks - offset->Ticks(), DateTimeKind::Utc) : reading;
}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  constexpr int LENGTHS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (!Within(month, 1, 12)) throw Error(Format("{0} is not a month", month));
  return month == 2 && IsLeapYear(year) ? 29 : LENGTHS[month - 1];
}

int DateTime::Year() const { return static_cast<int>(CalendarDay(ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks).day())); }
// Whole days since 1 January, plus one, so that the year starts with day 1.
int DateTime::DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }

DayOfWeek DateTime::DayOfWeek() const {
  // The first day of year 1 was a Monday.
  return static_cast<tilehaven::DayOfWeek>((ticks / TimeSpan::TICKS_PER_DAY + 1) % 7);
}

// The clamp keeps the product within an int and hides no error: 9999 years from any valid date
// already lie outside the range, and AddMonths throws.
DateTime DateTime::AddYears(int years) const { return AddMonths(std::clamp(years, -MAX_YEAR, MAX_YEAR) * 12); }

DateTime DateTime::AddMonths(int months) const {
  // Counts months from the start of year 0, so that months carry into years by plain division. 31
  // January 2023 plus one month gives 2023 * 12 + 0 + 1 = 24277, which is year 2023, remainder 1,
  // so February.
  const int64_t total = int64_t{Year()} * 12 + Month() - 1 + months;
  // A total below 12 would fall in year 0.
  if (total < 12 || total / 12 > MAX_YEAR) ThrowDateOutOfRange();
  const int year = static_cast<int>(total / 12);
  const int month = static_cast<int>(total % 12) + 1;
  // The day is cut to the length of the new month: 31 January 2023 becomes 28 February. Kind and
  // time of day are carried over.
  return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))).WithKind(kind) + TimeOfDay();
}

DateTime DateTime::ToUniversalTime() const {
  // The ends of time change only their kind, since shifting them would make them ordinary dates
  // that no longer compare equal to Min or Max.
  if (kind == DateTimeKind::Utc || IsEndOfTime(*this)) return WithKind(DateTimeKind::Utc);
  // A date of any kind but Utc is read as local time here, whereas ToLocalTime reads any kind but
  // Local as UTC.
  return Clamped(ticks - TimeZone::LocalOffset(*this).Ticks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind == DateTimeKind::Local || IsEndOfTime(*this)) return WithKind(DateTimeKind::Local);
  return Clamped(ticks + TimeZone::LocalOffset(WithKind(DateTimeKind::Utc)).Ticks(), DateTimeKind::Local);
}

int64_t DateTime::ToUnixMilliseconds() const {
  // Each side is divided before the subtraction, so dates before 1970 round down as well: one tick
  // before the epoch gives -1, not 0.
  return ToUniversalTime().ticks / TimeSpan::TICKS_PER_MILLISECOND - UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_MILLISECOND;
}

DateTime DateTime::operator+(TimeSpan span) const {
  // Keeps the sum below from overflowing. A negative span needs no such check, as ticks is never
  // negative, and FromTicks rejects a result below 0.
  if (span.Ticks() > MAX_TICKS) ThrowDateOutOfRange();
  return FromTicks(ticks + span.Ticks(), kind);
}

TimeZone::TimeZone(Rule rule) : rule(std::move(rule)) {}

TimeZone TimeZone::Fixed(TimeSpan offset) { return TimeZone(FixedRule{offset}); }

TimeZone TimeZone::System() {
  // localtime_r need not read the zone settings itself, so they are loaded once here.
  tzset();
  return TimeZone([](DateTime utc) {
    const time_t seconds = (utc - DateTime::UnixEpoch()).Ticks() / TimeSpan::TICKS_PER_SECOND;
    tm local{};
    if (!localtime_r(&seconds, &local)) return TimeSpan::Zero();
    // Whole minutes, since an offset is written without seconds; only the mean solar times of the past have any.
    return TimeSpan::FromTicks(local.tm_gmtoff / 60 * TimeSpan::TICKS_PER_MINUTE);
  });
}

TimeZone TimeZone::Local() {
  // Returns a copy, so the caller runs the rule without holding the lock.
  const std::scoped_lock lock(TheLocalZone().mutex);
  return TheLocalZone().zone;
}

void TimeZone::SetLocal(TimeZone zone) {
  LocalZone& local = TheLocalZone();
  const std::scoped_lock lock(local.mutex);
  // Finds a rule only if the zone was made by Fixed; any other, such as that of System, counts as
  // varying even if its offset never changes.
  const FixedRule* fixed = zone.rule.target<FixedRule>();
  // Must come before the move below, because fixed points into the zone that is moved from.
  localFixedTicks = fixed ? fixed->offset.Ticks() : VARYING;
  local.zone = std::move(zone);
}

std::optional<TimeSpan> TimeZone::FixedLocalOffset() {
  // Read once, so that the test and the result use the same value even if another thread calls
  // SetLocal.
  const int64_t fixedTicks = localFixedTicks;
  if (fixedTicks == VARYING) return std::nullopt;
  return TimeSpan::FromTicks(fixedTicks);
}

TimeSpan TimeZone::LocalOffset(DateTime date) {
  const int64_t fixedTicks = localFixedTicks;
  return fixedTicks != VARYING ? TimeSpan::FromTicks(fixedTicks) : Local().UtcOffset(date);
}

TimeSpan TimeZone::UtcOffset(DateTime date) const {
  // A moment in UTC has exactly one offset; only a local reading needs the search below.
  if (date.Kind() == DateTimeKind::Utc) return rule(date);
  const auto offsetAt = [&](int64_t shift) { return rule(Clamped(date.Ticks() + shift, DateTimeKind::Utc)); };
  // An offset fits if the moment it leads to has that same offset.
  const auto fits = [&](TimeSpan offset) { return offsetAt(-offset.Ticks()) == offset; };
  // No zone changes its clocks twice in two days, so the answer is the offset of the day before or of the day after.
  const auto [smaller, larger] = std::minmax({offsetAt(-TimeSpan::TICKS_PER_DAY), offsetAt(TimeSpan::TICKS_PER_DAY)});
  // When clocks go back, a repeated reading fits both, and the smaller offset picks the later
  // moment. When they go forward from +1 to +2 at 02:00, 02:30 fits neither: +1 leads to 01:30
  // UTC, where +2 holds, and +2 to 00:30 UTC, where +1 holds. The smaller, +1, is used then too.
  return fits(smaller) || !fits(larger) ? smaller : larger;
}

}  // namespace tilehaven
