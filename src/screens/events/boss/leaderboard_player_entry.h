// One row of a leaderboard: the player's badge, place, score and rank.
#pragma once

#include <string>

#include "model/fwd.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::screens {

class LeaderboardPlayerEntryViewController final : public ui::UIViewController {
  DECLARE_CLASS(LeaderboardPlayerEntryViewController, ui::UIViewController);

  // The prefix goes before the score, such as "$".
  void SetupEntry(const Shared<model::LeaderboardPlayer>& row, const std::string& prefix);
};

}  // namespace tilehaven::screens
