/*
 * Writes an amount in the largest unit that it exceeds, or in full.
 */
#include "views/rewards/short_amount.h"

#include <utility>

#include "base/format.h"

namespace tilehaven::views {

std::string ShortenLargeNumber(int64_t number) {
  // Largest first, because the first unit exceeded ends the search.
  static constexpr std::pair<int64_t, const char*> UNITS[] = {{1'000'000'000, "B"}, {1'000'000, "M"}, {1'000, "K"}};
  for (const auto& [unit, suffix] : UNITS) {
    if (number > unit) return FormatNumber(static_cast<float>(number) / static_cast<float>(unit), "0.#") + suffix;
  }
  return ToText(number);
}

}  // namespace tilehaven::views
