/*
 * Fills one leaderboard row from its record: the badge view binds to the record itself, while
 * place, score and rank are written to labels here. The rank number is turned into two names once,
 * and both the rank line and the rank icon are made from them.
 */
#include "views/leaderboard/leaderboard_player_entry_view_controller.h"

#include "base/format.h"
#include "base/text.h"
#include "core/cosmetics/player_rank_name.h"
#include "model/player/leaderboard.h"
#include "services/localization/localizable.h"
#include "views/badge/player_avatar_frame_view_controller.h"
#include "views/badge/rank_text.h"
#include "views/optional_child.h"

namespace tilehaven::views {

RankNames RankNamesOf(const model::LeaderboardPlayer& row) {
  const auto rank = ParseInt64(row.playerData.ValueOr("playerRank").ToString());
  if (!rank) return {};
  // A rank of 302 asks for major 3 and minor 2. A number that the tables do not name gives empty
  // names, just like a missing one.
  return {core::PlayerRankName::GetMajorRankName(*rank / 100).value_or(""),
          core::PlayerRankName::GetMinorRankName(*rank % 100).value_or("")};
}

std::string RankLine(const RankNames& names) {
  return services::Localizable::Localize("common.rank." + ToLower(names.major)) + " " + names.minor;
}

void ShowRankBadge(const ui::Node& badge, const RankNames& names) {
  if (badge) badge.SetImageFromSpriteLibrary(RANK_ICON_LIBRARY, RankIconName(names.major));
}

DEFINE_CLASS(LeaderboardPlayerEntryViewController, "Nimbra.Tilehaven.UI.LeaderboardPlayerEntryViewController");

void LeaderboardPlayerEntryViewController::SetupEntry(const Shared<model::LeaderboardPlayer>& row,
                                                      std::string_view prefix) {
  if (const ui::Node badge = Child("[Player Rectangular Frame Avatar]")) {
    if (const auto view = badge.Get<PlayerAvatarFrameViewController>()) view->SetLeaderboardPlayer(row);
  }
  // Written without a presence test, unlike the labels below, so each row template is expected to
  // have it.
  Child("[Place Label]").SetText(ToText(row->leaderboardRank));
  // N0 groups the digits and drops decimals: "$" and 1234567 give "$1,234,567".
  WriteIfPresent(Child("[Wallet Amount]"), std::string(prefix) + Format("{0:N0}", row->leaderboardScore));
  WriteIfPresent(Child("[Biggest Fan]"), ToText(row->leaderboardScore));
  const RankNames names = RankNamesOf(*row);
  // With both names empty, RankLine would look up the bare key "common.rank.".
  if (!names.major.empty() || !names.minor.empty()) WriteIfPresent(Child("[Rank Category]"), RankLine(names));
  ShowRankBadge(Child("[Player Rank Badge]"), names);
}

}  // namespace tilehaven::views
