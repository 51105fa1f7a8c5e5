// Text from formats that are only known at run time, such as translated labels: `Format("{0} {1:N0}", name, chips)`.
// The output never depends on the process locale. A malformed format throws `FormatError`.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/date_time.h"

namespace tilehaven {

// One value on its way into a text. It borrows texts, so it lives only as long as the call that it is passed to.
class FormatArg {
 public:
  FormatArg() = default;
  FormatArg(std::nullopt_t) {}
  FormatArg(std::nullptr_t) {}
  FormatArg(std::string_view text) : value(text) {}
  FormatArg(const std::string& text) : value(std::string_view(text)) {}
  FormatArg(const char* text) : value(std::string_view(text ? text : "")) {}
  FormatArg(DateTime date) : value(date) {}
  FormatArg(TimeSpan span) : value(span) {}

  template <typename T>
    requires std::is_arithmetic_v<T>
  FormatArg(T number) {
    if constexpr (std::same_as<T, bool> || std::same_as<T, char> || std::floating_point<T>) {
      value = number;
    } else if constexpr (std::is_signed_v<T>) {
      value = static_cast<int64_t>(number);
    } else {
      value = static_cast<uint64_t>(number);
    }
  }

  // An absent value is the empty text.
  template <typename T>
  FormatArg(const std::optional<T>& optional) : FormatArg(optional ? FormatArg(*optional) : FormatArg()) {}

  std::string ToString(std::string_view format = {}) const;

 private:
  std::variant<std::string_view, bool, char, int64_t, uint64_t, float, double, DateTime, TimeSpan> value;
};

// `Format` for a list of values whose length is only known at run time.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

// Replaces "{0}", "{1:fmt}" and "{2,width:fmt}" by the arguments; "{{" and "}}" are braces. Bools read "True" and
// "False". See `FormatNumber`, `DateTime::ToString` and `TimeSpan::ToString` for what may follow the colon.
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatList(format, list);
}

// The countdowns' text of a span of a day or more: "2D 05h 07m".
inline constexpr std::string_view DAYS_HOURS_MINUTES = R"({0:d\D\ hh\h\ mm\m})";

// The span in the format of the largest unit of which it holds one or more: days, hours, minutes, else seconds. An
// empty format falls back to the one of the next larger unit.
std::string FormatSpan(TimeSpan span, std::string_view days, std::string_view hours, std::string_view minutes = {},
                       std::string_view seconds = {});

// The text that "{0}" gives for a value.
inline std::string ToText(const FormatArg& value) { return value.ToString(); }

// Standard formats: "N0" (grouped), "F2" (fixed), "D2" (padded integer), "G2" (significant digits), "P0" (per cent),
// "X2" (hexadecimal). Patterns: "0", "00", "0.#", "#,##0", "#,0.##", "0%", with literal text around the digits.
// Without a format: the shortest text that reads back as the same number. Halves round away from zero.
template <typename T>
  requires std::is_arithmetic_v<T>
std::string FormatNumber(T number, std::string_view format = {}) {
  return FormatArg(number).ToString(format);
}

// 2.5 gives 3, and -2.5 gives -3.
double RoundHalfAway(double value, int decimals = 0);
// 2.5 gives 2, and 3.5 gives 4.
double RoundHalfEven(double value, int decimals = 0);

// Cut the fraction off. Unlike a cast they are defined for every value: they saturate, and NaN gives 0.
int TruncateToInt(double value);
int64_t TruncateToInt64(double value);

}  // namespace tilehaven
