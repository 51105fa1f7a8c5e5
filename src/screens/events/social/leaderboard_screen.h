// The global leaderboards in five categories: the top rows and the player's own, from the hub's cache, refreshed
// every two minutes while the screen is open. The graph closes it.
#pragma once

#include <string>

#include "base/ordered_map.h"
#include "model/messages/leaderboard_messages.h"
#include "model/player/leaderboard.h"
#include "ui/screen/screen.h"

namespace tilehaven::views {
class LeaderboardPlayerEntryViewController;
class PlayerAvatarFrameViewController;
}  // namespace tilehaven::views

namespace tilehaven::screens {

class LeaderboardCategoryViewController final : public ui::UIViewController {
  DECLARE_CLASS(LeaderboardCategoryViewController, UIViewController);

  void UpdateData(const Shared<model::response::ResponseLeaderboard>& data);

  Handle<views::PlayerAvatarFrameViewController> playerAvatar;
  // By rank. A rank missing from a later reply keeps its last row.
  OrderedMap<int32_t, Handle<views::LeaderboardPlayerEntryViewController>> leaderboardPlayers;

 private:
  void OnCreate() override;
};

struct LeaderboardScreenOption {
  std::string leaderboardType;  // Empty or unknown: the wallet.
  // By the close button, and again when the screen is destroyed.
  Callback<> onClose;
};

class LeaderboardScreenController final : public ui::Screen<LeaderboardScreenController, LeaderboardScreenOption> {
  DECLARE_CLASS(LeaderboardScreenController, Screen);

  using LeaderboardScreenOption = screens::LeaderboardScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Leaderboard Screen";
  static constexpr double PASSIVE_REFRESH_FREQUENCY = 120;  // Seconds.
  static void Register(engine::Registries& registries);

  void OnCategoryButtonPressed(model::LeaderboardType type);
  void PopulateLeaderboardContainer(model::LeaderboardType type,
                                    const Shared<model::response::ResponseLeaderboard>& data);
  void OnCloseBtnClicked();

  model::LeaderboardType currentSelectedType = model::LeaderboardType::LEADERBOARD_PLAYER_CHIPS;

 private:
  void Fill() override;
  void Bind() override;
  void OnFrame() override;
  void OnDestroy() override;
  // It tells as it is destroyed instead, which follows every close.
  void OnScreenClosing() override {}
  ui::TransitionStyle Transition() const override { return ui::TransitionStyle::Dialog(); }

  void Request(model::LeaderboardType type, bool passive);

  double timeSinceLastUpdate = 0;
  bool requestingUpdate = false;
};

}  // namespace tilehaven::screens
