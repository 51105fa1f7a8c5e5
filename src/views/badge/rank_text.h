// A rank as a badge shows it: "Silver III".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tilehaven::views {

// Empty for rank 0, and none for a rank that the tables do not name.
std::optional<std::string> ShortRankText(int64_t rank);

}  // namespace tilehaven::views
