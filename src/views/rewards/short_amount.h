// Amounts for narrow labels.
#pragma once

#include <cstdint>
#include <string>

namespace tilehaven::views {

// "1.5K", "2.5M", "5B". A unit starts just above its round number: 1000 stays "1000", and a million is "1000K".
std::string ShortenLargeNumber(int64_t number);

}  // namespace tilehaven::views
