#include "views/badge/rank_text.h"

#include "base/text.h"
#include "core/cosmetics/player_rank_name.h"
#include "services/localization/localizable.h"

namespace tilehaven::views {

std::optional<std::string> ShortRankText(int64_t rank) {
  if (rank == 0) return "";
  const std::optional<std::string> major = core::PlayerRankName::GetMajorRankName(rank / 100);
  const std::optional<std::string> minor = core::PlayerRankName::GetMinorRankName(rank % 100);
  if (!major || !minor) return std::nullopt;
  return services::Localizable::Localize("common.rank." + ToLower(*major) + ".short") + " " + *minor;
}

}  // namespace tilehaven::views
