// The standings of a tournament: the top three on a podium in the event's placing frames, and the rows around the
// player below, each with the points still needed to pass the next rank.
#pragma once

#include <cstdint>
#include <string>

#include "model/fwd.h"
#include "ui/screen/screen.h"

namespace tilehaven::model::response {
class ResponseLeaderboard;
}

namespace tilehaven::screens {

// One row of the standings, or an empty place on the podium.
class TournamentPlayerStatsViewController final : public ui::UIViewController {
  DECLARE_CLASS(TournamentPlayerStatsViewController, UIViewController);

  // Without a row, the place is the local player's, empty.
  void Init(const Shared<model::LeaderboardPlayer>& row, const std::string& framePrefix);
  // "<prefix>_1st" to "_3rd" for the podium, and the plainest frame for anyone else.
  std::string GetPlayerFrameName(int rank) const;

  std::string playerName;
  std::string playerAvatarPath;
  std::string playerFramePath;
  std::string eventFramePrefix;
  int64_t playerWinnings = 0;
  int64_t playerNextScoreTarget = 0;
  int playerRank = 0;
  int playerFrameLevel = 1;
};

struct TournamentLeaderboardScreenOption {
  std::string leaderboardType;  // "LEADERBOARD_" and the event type.
  Callback<> onClose;
  Callback<> onHallOfFameClicked;
  std::string framePrefix;
};

class TournamentLeaderboardScreenController final
    : public ui::Screen<TournamentLeaderboardScreenController, TournamentLeaderboardScreenOption> {
  DECLARE_CLASS(TournamentLeaderboardScreenController, Screen);

  using TournamentLeaderboardScreenOption = screens::TournamentLeaderboardScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Tournament Leaderboard";
  static void Register(engine::Registries& registries);

 private:
  void Fill() override;
  void Bind() override;

  void Populate(const model::response::ResponseLeaderboard& response);
};

}  // namespace tilehaven::screens
