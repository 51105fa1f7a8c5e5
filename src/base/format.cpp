/*
 * Fills in formats such as "{0,8:x}" and holds the rounding helpers. `FormatList` copies the plain
 * text and passes what stands between braces to `ItemText`, which picks the argument, has `TextOf`
 * turn it into text and then pads it. A malformed format throws `FormatError`.
 */
#include "base/format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/error.h"
#include "base/number_format.h"
#include "base/text.h"

namespace tilehaven {
namespace {

// Formats come from downloaded texts, which must not be able to ask for gigabytes of padding.
constexpr int MAX_WIDTH = 1000;

// Exact overloads win over the `auto` one, which keeps bool and char from being printed as
// numbers. Texts, flags and characters ignore the format.
struct TextOf {
  std::string_view format;

  std::string operator()(std::string_view text) const { return std::string(text); }
  std::string operator()(bool flag) const { return flag ? "True" : "False"; }
  std::string operator()(char character) const { return std::string(1, character); }
  std::string operator()(DateTime date) const { return date.ToString(format); }
  std::string operator()(TimeSpan span) const { return span.ToString(format); }
  std::string operator()(auto number) const { return detail::NumberText(number, format); }
};

[[noreturn]] void ThrowMalformed(std::string_view format, std::string_view reason) {
  throw FormatError("The format \"" + std::string(format) + "\" " + std::string(reason));
}

// `item` is what stands between the braces: "index[,width][:format]".
std::string ItemText(std::string_view format, std::string_view item, std::span<const FormatArg> args) {
  // The colon is looked for first, so a comma in the format is not taken for a width: "0:#,0" has
  // index 0, no width and the format "#,0".
  const size_t colon = item.find(':');
  const std::string_view head = item.substr(0, colon);
  const size_t comma = head.find(',');
  const std::optional<int> index = ParseInt(head.substr(0, comma));
  const std::optional<int> width = comma == std::string_view::npos ? 0 : ParseInt(head.substr(comma + 1));
  if (!index || !width || *width < -MAX_WIDTH || *width > MAX_WIDTH) ThrowMalformed(format, "has a malformed item");
  // A negative index becomes a huge unsigned number and is caught here too.
  if (static_cast<size_t>(*index) >= args.size()) ThrowMalformed(format, "names an argument that is not there");

  std::string text =
      args[static_cast<size_t>(*index)].ToString(colon == std::string_view::npos ? "" : item.substr(colon + 1));
  if (*width == 0) return text;
  const auto room = static_cast<size_t>(std::abs(*width));
  // A positive width pads on the left and a negative one on the right: "ab" becomes "   ab" for 5
  // and "ab   " for -5. Without the min, a text longer than the width would wrap the subtraction.
  return text.insert(*width > 0 ? 0 : text.size(), room - std::min(room, Utf16Length(text)), ' ');
}

double RoundWith(double (*round)(double), double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // If scaling overflows, as for 1e300 with 10 decimals, the value is returned unrounded. NaN and
  // infinity also come back unchanged.
  return std::isfinite(value * scale) ? round(value * scale) / scale : value;
}

// Drops the fraction, so -3.9 gives -3. Casting a double that is out of range is undefined, so
// such values are clamped first. The largest int64_t rounds up to 2^63 as a double, which is why
// the comparison includes equality.
template <typename Integer>
Integer Truncate(double value) {
  using Limits = std::numeric_limits<Integer>;
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<Integer>(value);
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const { return std::visit(TextOf{format}, value); }

std::string FormatSpan(TimeSpan span, std::string_view days, std::string_view hours, std::string_view minutes,
                       std::string_view seconds) {
  const std::array<std::string_view, 4> formats{days, hours, minutes, seconds};
  // Starts at the largest unit that the span fills and moves on to larger ones while the format is
  // empty: 45 seconds without a seconds format uses the minutes format.
  size_t unit = span.TotalDays() >= 1 ? 0 : span.TotalHours() >= 1 ? 1 : span.TotalMinutes() >= 1 ? 2 : 3;
  while (unit > 0 && formats[unit].empty()) --unit;
  return Format(formats[unit], span);
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
  std::string text;
  std::string_view rest = format;
  for (size_t at = 0; (at = rest.find_first_of("{}")) != std::string_view::npos;) {
    const char brace = rest[at];
    text += rest.substr(0, at);
    rest.remove_prefix(at + 1);
    // A doubled brace stands for one literal brace, so "{{0}}" comes out as "{0}".
    if (rest.starts_with(brace)) {
      text += brace;
      rest.remove_prefix(1);
      continue;
    }
    const size_t close = rest.find('}');
    if (brace == '}' || close == std::string_view::npos) ThrowMalformed(format, "has an unmatched brace");
    text += ItemText(format, rest.substr(0, close), args);
    rest.remove_prefix(close + 1);
  }
  return text.append(rest);
}

double RoundHalfAway(double value, int decimals) {
  return RoundWith([](double scaled) { return std::round(scaled); }, value, decimals);
}

// `std::nearbyint` follows the current rounding mode, which by default sends halves to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4, where `RoundHalfAway` gives 3 and 4.
double RoundHalfEven(double value, int decimals) {
  return RoundWith([](double scaled) { return std::nearbyint(scaled); }, value, decimals);
}

int TruncateToInt(double value) { return Truncate<int>(value); }
int64_t TruncateToInt64(double value) { return Truncate<int64_t>(value); }

}  // namespace tilehaven
