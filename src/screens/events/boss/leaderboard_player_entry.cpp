/*
 * Fills one leaderboard row from a player's record: badge, place, score, and a rank worked out
 * from the playerRank value in the player data. The badge view and the wallet, fan and category
 * nodes are each checked first, so a layout may leave them out.
 */
#include "screens/events/boss/leaderboard_player_entry.h"

#include "base/format.h"
#include "base/text.h"
#include "core/cosmetics/player_rank_name.h"
#include "model/codec/json_value.h"
#include "model/player/leaderboard.h"
#include "services/localization/localizable.h"
#include "views/badge/player_avatar_frame_view_controller.h"
#include "views/badge/rank_text.h"

namespace tilehaven::screens {

using ui::Node;

DEFINE_CLASS(LeaderboardPlayerEntryViewController, "Nimbra.Tilehaven.UI.LeaderboardPlayerEntryViewController");

void LeaderboardPlayerEntryViewController::SetupEntry(const Shared<model::LeaderboardPlayer>& row,
                                                      const std::string& prefix) {
  // A null row leaves the entry showing what it showed before.
  if (!row) return;
  if (const auto badge = Child("[Player Rectangular Frame Avatar]").Get<views::PlayerAvatarFrameViewController>()) {
    badge->SetLeaderboardPlayer(row);
  }
  Child("[Place Label]").SetText(ToText(row->leaderboardRank));
  if (const Node wallet = Child("[Wallet Amount]")) wallet.SetText(prefix + Format("{0:N0}", row->leaderboardScore));
  if (const Node fan = Child("[Biggest Fan]")) fan.SetText(ToText(row->leaderboardScore));

  // playerRank packs two numbers: the hundreds select the major rank and the last two digits the
  // minor one, so 305 asks for major 3 and minor 5. If it doesn't parse, or the major is unknown,
  // the category text stays untouched.
  const std::optional<int64_t> rank = ParseInt64(row->playerData.ValueOr("playerRank").ToString());
  const std::optional<std::string> major = rank ? core::PlayerRankName::GetMajorRankName(*rank / 100) : std::nullopt;
  if (rank && major) {
    const std::string minor = core::PlayerRankName::GetMinorRankName(*rank % 100).value_or("");
    if (const Node category = Child("[Rank Category]")) {
      category.SetText(services::Localizable::Localize("common.rank." + ToLower(*major)) + " " + minor);
    }
  }
  Child("[Player Rank Badge]")
      .SetImageFromSpriteLibrary("Rank Badge Icons", views::RankIconName(major ? ToLower(*major) : ""));
}

}  // namespace tilehaven::screens
