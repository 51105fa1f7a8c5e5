#include "base/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <optional>

#include "base/error.h"
#include "base/text.h"

namespace tilehaven::detail {
namespace {

// A number as its significant digits and the place of the decimal point among them: 120.5 is "1205" with the point
// at 3, and 0.05 is "5" with the point at -1. Zero has no digits and no sign.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;

  int Count() const { return static_cast<int>(digits.size()); }
  char DigitAt(int index) const { return index >= 0 && index < Count() ? digits[static_cast<size_t>(index)] : '0'; }
  std::string Sign() const { return negative ? "-" : ""; }

  void Normalise() {
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.empty()) *this = {};
  }

  void Shift(int places) {
    point += places;
    Normalise();
  }

  void RoundToDigits(int keep) {
    if (keep >= Count()) return;
    const bool up = DigitAt(keep) >= '5';
    digits.resize(static_cast<size_t>(std::max(keep, 0)));
    if (up) {
      digits.erase(digits.find_last_not_of('9') + 1);
      if (digits.empty()) {
        digits = "1";
        ++point;
      } else {
        ++digits.back();
      }
    }
    Normalise();
  }
};

template <std::integral T>
Decimal ToDecimal(T number) {
  Decimal decimal{.digits = std::to_string(number)};
  decimal.negative = decimal.digits.starts_with('-');
  if (decimal.negative) decimal.digits.erase(0, 1);
  decimal.point = decimal.Count();
  decimal.Normalise();
  return decimal;
}

template <std::floating_point T>
Decimal ToDecimal(T number) {
  char buffer[32];
  const std::string_view text(
      buffer, std::to_chars(buffer, std::end(buffer), std::abs(number), std::chars_format::scientific).ptr);
  const size_t exponent = text.find('e');
  // The digits are the mantissa's, and it holds at most one point.
  std::string digits(text.substr(0, exponent));
  std::erase(digits, '.');
  Decimal decimal{number < 0, std::move(digits), ParseInt(text.substr(exponent + 1)).value() + 1};
  decimal.Normalise();
  return decimal;
}

struct Layout {
  int minWhole = 1;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool grouped = false;
};

// The sign comes before the prefix, and only if something is left of the number after rounding.
std::string Fixed(Decimal number, const Layout& layout, std::string_view prefix = {}) {
  number.RoundToDigits(number.point + layout.maxDecimals);
  std::string text = number.Sign().append(prefix);
  for (int place = std::max(number.point, layout.minWhole); place > 0; --place) {
    text += number.DigitAt(number.point - place);
    if (layout.grouped && place > 1 && place % 3 == 1) text += ',';
  }
  const int decimals = std::max(number.Count() - number.point, layout.minDecimals);
  if (decimals > 0) text += '.';
  for (int place = 0; place < decimals; ++place) text += number.DigitAt(number.point + place);
  return text;
}

// Every digit, with an exponent once the whole part is longer than `maxWhole` or the number is below 0.0001.
std::string General(Decimal number, int maxWhole, char exponentLetter) {
  const int exponent = number.point - 1;
  if (exponent < maxWhole && exponent > -5) return Fixed(number, {.maxDecimals = number.Count() - number.point});
  number.point = 1;
  return Fixed(number, {.maxDecimals = number.Count()}) + exponentLetter +
         Fixed(ToDecimal(exponent), {.minWhole = 2}, exponent < 0 ? "" : "+");
}

std::string Hexadecimal(uint64_t bits, int width, bool upper) {
  char buffer[16];
  std::string text(buffer, std::to_chars(buffer, std::end(buffer), bits, 16).ptr);
  text.insert(0, static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), '0');
  return upper ? ToUpper(text) : text;
}

// A pattern of "0" and "#", with literal text before and after it.
std::string Custom(Decimal number, std::string_view pattern) {
  Layout layout{.minWhole = 0};
  std::string prefix;
  std::string suffix;
  bool inDigits = false;
  bool inFraction = false;
  for (size_t at = 0; at < pattern.size(); ++at) {
    const char character = pattern[at];
    std::string& literal = inDigits ? suffix : prefix;
    if (character == '0' || character == '#') {
      if (!suffix.empty()) throw FormatError("Text between the digits of \"" + std::string(pattern) + "\"");
      inDigits = true;
      if (inFraction) {
        ++layout.maxDecimals;
        if (character == '0') layout.minDecimals = layout.maxDecimals;
      } else if (character == '0' || layout.minWhole > 0) {
        ++layout.minWhole;
      }
    } else if (character == '.' && !inFraction && suffix.empty()) {
      inDigits = inFraction = true;
    } else if (character == ',' && inDigits && !inFraction && suffix.empty()) {
      layout.grouped = true;
    } else if (character == '\\' && at + 1 < pattern.size()) {
      literal += pattern[++at];
    } else if (character == '\'' || character == '"') {
      while (++at < pattern.size() && pattern[at] != character) literal += pattern[at];
    } else {
      if (character == '%') number.Shift(2);
      literal += character;
    }
  }
  return inDigits ? Fixed(number, layout, prefix) + suffix : prefix;
}

// One letter and up to two digits.
bool IsStandard(std::string_view format) {
  const char letter = static_cast<char>(format.front() | 0x20);
  return format.size() <= 3 && letter >= 'a' && letter <= 'z' &&
         format.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

// `plainDigits` is how long the shortest text may grow before it takes an exponent.
template <typename T>
std::string AnyNumberText(T value, std::string_view format, int plainDigits) {
  if constexpr (std::floating_point<T>) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  }
  Decimal number = ToDecimal(value);
  if (format.empty()) format = "G";
  if (!IsStandard(format)) return Custom(number, format);

  const bool upper = format.front() <= 'Z';
  const char letter = upper ? format.front() : static_cast<char>(format.front() - 'a' + 'A');
  const std::optional<int> precision = ParseInt(format.substr(1));
  const int decimals = precision.value_or(2);
  const Layout fixed{.minDecimals = decimals, .maxDecimals = decimals, .grouped = letter != 'F'};
  if (letter == 'N' || letter == 'F') return Fixed(number, fixed);
  if (letter == 'P') {
    number.Shift(2);
    return Fixed(number, fixed) + " %";
  }
  if (letter == 'G') {
    const int significant = precision.value_or(0);
    if (significant > 0) number.RoundToDigits(significant);
    return General(number, significant > 0 ? significant : std::max(plainDigits, number.Count()), upper ? 'E' : 'e');
  }
  if constexpr (std::integral<T>) {
    if (letter == 'D') return Fixed(number, {.minWhole = std::max(1, precision.value_or(1))});
    if (letter == 'X') return Hexadecimal(static_cast<uint64_t>(value), precision.value_or(1), upper);
  }
  throw FormatError("\"" + std::string(format) + "\" is not a format for this number");
}

}  // namespace

std::string NumberText(int64_t number, std::string_view format) { return AnyNumberText(number, format, 20); }
std::string NumberText(uint64_t number, std::string_view format) { return AnyNumberText(number, format, 20); }
std::string NumberText(float number, std::string_view format) { return AnyNumberText(number, format, 7); }
std::string NumberText(double number, std::string_view format) { return AnyNumberText(number, format, 15); }

}  // namespace tilehaven::detail
