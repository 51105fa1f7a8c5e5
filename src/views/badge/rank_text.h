// A rank as a badge shows it: "Silver III".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tilehaven::views {

// Empty for rank 0, and none for a rank that the tables do not name.
std::optional<std::string> ShortRankText(int64_t rank);
// With the major name in full. None for a rank that the tables do not name.
std::optional<std::string> RankText(int64_t majorRank, int64_t minorRank);

inline constexpr const char* RANK_ICON_LIBRARY = "Rank Badge Icons";
inline std::string RankIconName(const std::string& majorName) { return majorName + "_rank_icon"; }

}  // namespace tilehaven::views
