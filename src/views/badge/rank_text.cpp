/*
 * Composes a rank's text from its major and minor names, of which only the major one is localised.
 */
#include "views/badge/rank_text.h"

#include "base/text.h"
#include "core/cosmetics/player_rank_name.h"
#include "services/localization/localizable.h"

namespace tilehaven::views {
namespace {

std::optional<std::string> Compose(int64_t majorRank, int64_t minorRank, const char* keyEnding) {
  const std::optional<std::string> major = core::PlayerRankName::GetMajorRankName(majorRank);
  const std::optional<std::string> minor = core::PlayerRankName::GetMinorRankName(minorRank);
  // Half a rank is not shown: one unknown name makes the whole text none.
  if (!major || !minor) return std::nullopt;
  return services::Localizable::Localize("common.rank." + ToLower(*major) + keyEnding) + " " + *minor;
}

}  // namespace

std::optional<std::string> ShortRankText(int64_t rank) {
  if (rank == 0) return "";
  // Rank 302 splits into major 3 and minor 2. A major name "Silver" then gives the key
  // "common.rank.silver.short".
  return Compose(rank / 100, rank % 100, ".short");
}

std::optional<std::string> RankText(int64_t majorRank, int64_t minorRank) { return Compose(majorRank, minorRank, ""); }

}  // namespace tilehaven::views
