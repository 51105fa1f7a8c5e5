// The lobby of one tournament: the player's event wallet, place and wins, the entry cost, the event's state with a
// countdown to its opening or closing, and a counter on the rewards button once a new winnings milestone is reached.
#pragma once

#include <cstdint>
#include <string>

#include "base/format.h"
#include "engine/math.h"
#include "model/fwd.h"
#include "ui/screen/screen.h"

namespace tilehaven::engine {
class Image;
}

namespace tilehaven::model::response {
class ResponseLeaderboard;
}

namespace tilehaven::screens {

struct TournamentScreenOption {
  std::string lobbyType;  // The event type: key of its event mode, its lobbies and its event.
  std::string eventID;    // Whose tournament chips the wallet shows.
  int lobbyId = 0;
  Callback<> onLeaderBoardClicked;
  Callback<> onMatchClicked;
  Callback<> onRewardsClicked;
  Callback<> onHelpClicked;
  // At every close.
  Callback<> onCloseClicked;
};

class TournamentScreenController final : public ui::Screen<TournamentScreenController, TournamentScreenOption> {
  DECLARE_CLASS(TournamentScreenController, Screen);

  using TournamentScreenOption = screens::TournamentScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Tournament Lobby";
  static void Register(engine::Registries& registries);

  void SetMilestoneCounter(int counter);
  void CheckForTierUpdate(int tier);

  // Nobody reads it.
  bool displayMilestoneUpdate = false;

 private:
  static constexpr std::string_view FORMAT_DAYS = DAYS_HOURS_MINUTES;
  static constexpr std::string_view FORMAT_HOURS = R"({0:hh\h\ mm\m\ ss\s})";
  static constexpr std::string_view FORMAT_MINUTES = R"({0:mm\m\ ss\s})";
  static constexpr std::string_view FORMAT_SECONDS = R"({0:ss\s})";

  void OnCreate() override;
  void Fill() override;
  void Bind() override;
  void OnFrame() override;
  void OnScreenClosing() override { option.onCloseClicked(); }

  void RequestStanding();
  void OnLeaderBoardSuccess(const Shared<model::response::ResponseLeaderboard>& response);
  void SetUpMilestoneNotification();
  void ShowState(bool closed);
  // Counts one of the durations down by whole milliseconds; at zero the screen initialises again.
  void CountDown(int64_t& duration, int64_t elapsed);
  void WriteWallet();

  int previousTier = 0;
  int64_t durationToStart = 0;  // Milliseconds.
  int64_t durationToEnd = 0;
  // The part of a millisecond that the frames so far have not counted, so that the countdowns keep pace with the clock
  // whatever the frame rate.
  double uncountedMilliseconds = 0;
  Handle<engine::Image> playNowButton;
  engine::Color playNowButtonDisabledColor{1, 1, 1, 1};
};

}  // namespace tilehaven::screens
