// One row of a leaderboard: the player's badge, place, score and rank. The global leaderboards and the boss leaderboard
// draw their rows with it.
#pragma once

#include <string>
#include <string_view>

#include "model/fwd.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::views {

// The names of a row's rank, from its "playerRank" (major × 100 + minor); both empty without one.
struct RankNames {
  std::string major;
  std::string minor;
};
RankNames RankNamesOf(const model::LeaderboardPlayer& row);
// The localised major name, a blank and the minor name.
std::string RankLine(const RankNames& names);
void ShowRankBadge(const ui::Node& badge, const RankNames& names);

class LeaderboardPlayerEntryViewController final : public ui::UIViewController {
  DECLARE_CLASS(LeaderboardPlayerEntryViewController, UIViewController);

  // The prefix goes before the score, as "$".
  void SetupEntry(const Shared<model::LeaderboardPlayer>& row, std::string_view prefix);
};

}  // namespace tilehaven::views
