// The multi-day pre-event of a tournament: a toggle for each day, a countdown, the chosen day's top hundred, the
// player's own row and the day's rank rewards.
#pragma once

#include <map>
#include <string>

#include "base/format.h"
#include "base/ordered_map.h"
#include "model/player/game_currency.h"
#include "ui/screen/screen.h"

namespace tilehaven::core {
// Used below only as the type behind a Handle, so a forward declaration is enough and includers
// are spared the controller's header.
class EventModeController;
}

namespace tilehaven::engine {
class Label;
class Toggle;
}  // namespace tilehaven::engine

namespace tilehaven::model {
class LeaderboardPlayer;
namespace response {
class ResponseLeaderboard;
}
}  // namespace tilehaven::model

namespace tilehaven::screens {

class PreEventDayButtonViewController final : public ui::UIViewController {
  DECLARE_CLASS(PreEventDayButtonViewController, UIViewController);

  int DayNum() const { return dayNum; }
  void SetupButtonView(int day);

 private:
  // DayNum() answers 0 on a button that has not been set up.
  int dayNum = 0;
};

class PreEventRewardItemViewController final : public ui::UIViewController {
  DECLARE_CLASS(PreEventRewardItemViewController, UIViewController);

  void Setup(const model::GameCurrency& reward);
};

// One rank tier of the day's rewards.
class PreEventRewardEntryViewController final : public ui::UIViewController {
  DECLARE_CLASS(PreEventRewardEntryViewController, UIViewController);

  void Setup(int lowerRankLimit, int upperRankLimit, int playerLeaderboardRank, const model::CurrencyList& rewards);

 private:
  // Holds one view per key, so two rewards under the same key cannot both keep a row here.
  OrderedMap<std::string, Handle<PreEventRewardItemViewController>> rewardItems;
};

class PreEventLeaderboardPlayerViewController final : public ui::UIViewController {
  DECLARE_CLASS(PreEventLeaderboardPlayerViewController, UIViewController);

  void SetupEntry(const Shared<model::LeaderboardPlayer>& leaderboardPlayer, bool isPlayer);
};

struct PreEventScreenOption {
  std::string PreEventID;  // The key of the pre-event's event mode.
  // At every close.
  Callback<> onClose;
  Callback<> onPlay;
  Callback<> onInfoClicked;
  // With the event type of the tournament.
  Callback<std::string> onLeaderboardClicked;
};

// Handing its own type and option struct to the Screen base gives the class a typed Current() and
// the option member, as with the other screens of this folder tree.
class PreEventScreenController final : public ui::Screen<PreEventScreenController, PreEventScreenOption> {
  DECLARE_CLASS(PreEventScreenController, Screen);

  using PreEventScreenOption = screens::PreEventScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Pre Event Screen";
  // Reached through RegisterPreEventScreens, together with the prompt screen.
  static void Register(engine::Registries& registries);

  void OnDayButtonPressed(int day);

 private:
  static constexpr std::string_view FORMAT_DAYS = DAYS_HOURS_MINUTES;
  // The backslashes quote the colons, which are not literals in a time span format. Five hours,
  // three minutes and nine seconds read 05:03:09; hh counts hours within a day, so 25 hours would
  // read 01:00:00.
  static constexpr std::string_view FORMAT_HOURS = R"({0:hh\:mm\:ss})";
  // Leaves the hours out: 4 minutes 7 seconds read 04:07, but 1 hour 5 minutes would read 05:00,
  // so it suits only spans under an hour.
  static constexpr std::string_view FORMAT_MINUTES = R"({0:mm\:ss})";

  // Runs before Bind, and again when the screen is opened while already open, so it has to replace
  // what an earlier run built.
  void Fill() override;
  void Bind() override;
  void SlowUpdate() override;
  void OnDestroy() override;

  int DayCount() const;
  void UpdateTimer(int day);
  void UpdateRewardsLabel(int day);
  void SetupLeaderboardAndRewards(int day);
  void Populate(const Shared<model::response::ResponseLeaderboard>& response);
  void SetupRewardsContainer(int rank);
  void LeaderboardClicked();

  Handle<core::EventModeController> eventMode;
  int currentSelectedSeason = 0;
  // A std::map, so walking it visits the toggles in ascending order of their keys.
  std::map<int, Handle<engine::Toggle>> dayButtons;
  OrderedMap<int32_t, Handle<PreEventRewardEntryViewController>> rewards;
  OrderedMap<std::string, Handle<PreEventLeaderboardPlayerViewController>> leaderboardPlayers;
  bool playShown = false;
};

}  // namespace tilehaven::screens
