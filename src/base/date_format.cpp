// The patterns of `DateTime::ToString` and `TimeSpan::ToString`.

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/date_time.h"
#include "base/error.h"
#include "base/format.h"

namespace tilehaven {
namespace {

// The digits of a second's fraction when it is written to the single tick.
constexpr size_t FRACTION_DIGITS = 7;
constexpr std::array<std::string_view, 12> MONTH_NAMES = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
// Indexed by DayOfWeek, which counts from Sunday as 0.
constexpr std::array<std::string_view, 7> DAY_NAMES = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// The size of a number, without its sign, in at least `width` digits.
std::string Padded(int64_t value, size_t width) {
  std::string digits = std::to_string(std::abs(value));
  return digits.insert(0, width - std::min(width, digits.size()), '0');
}

// Padding to all seven digits comes before the cut, so leading zeros survive: 1234 ticks become
// "0001234", and a width of 3 gives "000". The fraction is cut, not rounded, and a width above 7
// still gives seven digits.
std::string Fraction(int64_t ticks, size_t width) {
  return Padded(ticks % TimeSpan::TICKS_PER_SECOND, FRACTION_DIGITS).substr(0, width);
}

// Widths 1 and 2 give the number, 3 the first three letters of the name, and more the whole name:
// March is "3", "03", "Mar" or "March".
std::string NumberOrName(int number, std::string_view name, size_t width) {
  if (width <= 2) return Padded(number, width);
  return std::string(width == 3 ? name.substr(0, 3) : name);
}

// For an offset of two hours, width 1 gives "+2", 2 gives "+02" and 3 or more "+02:00". The sign
// is taken from the whole offset, since Padded drops it and the hours of minus 30 minutes are 0.
std::string OffsetText(DateTime date, size_t width) {
  const TimeSpan offset = date.Kind() == DateTimeKind::Utc ? TimeSpan::Zero() : TimeZone::LocalOffset(date);
  const std::string hours = (offset < TimeSpan::Zero() ? "-" : "+") + Padded(offset.Hours(), width > 1 ? 2 : 1);
  return width > 2 ? hours + ":" + Padded(offset.Minutes(), 2) : hours;
}

std::string DateField(DateTime date, char letter, size_t width) {
  const size_t upToTwo = std::min<size_t>(width, 2);
  switch (letter) {
    case 'y':
      // Up to two letters keep only the year's last two digits: 2005 is "5" or "05", but "2005"
      // from three letters on.
      return Padded(width <= 2 ? date.Year() % 100 : date.Year(), width);
    case 'M':
      return NumberOrName(date.Month(), MONTH_NAMES.at(static_cast<size_t>(date.Month() - 1)), width);
    case 'd':
      return NumberOrName(date.Day(), DAY_NAMES.at(static_cast<size_t>(date.DayOfWeek())), width);
    case 'H':
      return Padded(date.Hour(), upToTwo);
    case 'h':
      // Maps the hours to 1 to 12: 0 gives 11 % 12 + 1 = 12, and 13 gives 24 % 12 + 1 = 1.
      return Padded((date.Hour() + 11) % 12 + 1, upToTwo);
    case 'm':
      return Padded(date.Minute(), upToTwo);
    case 's':
      return Padded(date.Second(), upToTwo);
    case 'f':
      return Fraction(date.Ticks(), width);
    case 't':
      // The count cuts the text, so a single letter gives "A" or "P".
      return std::string(date.Hour() < 12 ? "AM" : "PM", upToTwo);
    case 'z':
      return OffsetText(date, width);
    case 'K':
      // The kind decides here: local dates show their offset, UTC dates a "Z", and others nothing.
      if (date.Kind() == DateTimeKind::Local) return OffsetText(date, 3);
      return date.Kind() == DateTimeKind::Utc ? "Z" : "";
    default:
      // Characters without a meaning, such as separators, stand for themselves, as often as they
      // occur.
      return std::string(width, letter);
  }
}

// Each field is written without its sign, so a negative span shows one only if the pattern
// contains it.
std::string SpanField(TimeSpan span, char letter, size_t width) {
  switch (letter) {
    case 'd':
      return Padded(span.Days(), width);
    case 'h':
      return Padded(span.Hours(), width);
    case 'm':
      return Padded(span.Minutes(), width);
    case 's':
      return Padded(span.Seconds(), width);
    case 'f':
      return Fraction(span.Ticks(), width);
    default:
      return std::string(width, letter);
  }
}

// Copies the literals of a pattern, and replaces each run of one character by what `field` makes of it.
template <typename Value>
std::string Expand(std::string_view pattern, Value value, std::string (*field)(Value, char, size_t)) {
  std::string text;
  for (size_t at = 0; at < pattern.size();) {
    const char character = pattern[at];
    if (character == '\\') {
      if (at + 1 == pattern.size()) throw FormatError(Format("The pattern \"{0}\" ends in a backslash", pattern));
      // The character after a backslash is copied even if it is a letter with a meaning, a quote
      // or another backslash.
      text += pattern[at + 1];
      at += 2;
    } else if (character == '\'' || character == '"') {
      const size_t close = pattern.find(character, at + 1);
      if (close == std::string_view::npos) throw FormatError(Format("The pattern \"{0}\" has an open quote", pattern));
      text += pattern.substr(at + 1, close - at - 1);
      at = close + 1;
    } else {
      // A run that reaches the end finds no other character, so the size of the pattern bounds it.
      // "yyyy-MM" makes three calls: 'y' with width 4, '-' with 1 and 'M' with 2.
      const size_t end = std::min(pattern.find_first_not_of(character, at), pattern.size());
      // A per cent sign only marks a lone letter as a pattern.
      if (character != '%') text += field(value, character, end - at);
      at = end;
    }
  }
  return text;
}

}  // namespace

std::string DateTime::ToString(std::string_view format) const {
  return Expand(format.empty() ? "MM/dd/yyyy HH:mm:ss" : format, *this, DateField);
}

std::string TimeSpan::ToString(std::string_view format) const {
  if (!format.empty()) return Expand(format, *this, SpanField);
  // The sign goes into the pattern, where SpanField copies it as a literal. Minus one day and two
  // hours uses "-d.hh:mm:ss" and reads "-1.02:00:00"; days and fraction appear only when they are
  // not zero.
  std::string pattern = ticks < 0 ? "-" : "";
  if (Days() != 0) pattern += "d.";
  pattern += "hh:mm:ss";
  if (ticks % TICKS_PER_SECOND != 0) pattern += ".fffffff";
  return Expand(pattern, *this, SpanField);
}

}  // namespace tilehaven
