// The boss leaderboard: the rewards of each band of places, and the top players or those around the player, with the
// score that the player still needs to pass the next place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/player/game_currency.h"
#include "model/player/leaderboard.h"
#include "ui/screen/screen.h"

namespace tilehaven::engine {
class Animator;
class Button;
class RowLayout;
}  // namespace tilehaven::engine

namespace tilehaven::model::response {
class ResponseLeaderboard;
}

namespace tilehaven::screens {

struct BossLeaderboardScreenOption {
  bool isBloodbath = false;
  std::string framePrefix;  // The graph's; the screen does not read it.
  // When the screen is gone, after its close.
  Callback<> onClose;
};

class BossLeaderboardScreenController final
    : public ui::Screen<BossLeaderboardScreenController, BossLeaderboardScreenOption> {
  DECLARE_CLASS(BossLeaderboardScreenController, Screen);

  using BossLeaderboardScreenOption = screens::BossLeaderboardScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Boss Leaderboard Screen";
  static void Register(engine::Registries& registries);

  void UpdateLeaderboardRewards();
  void RequestLeaderboard(bool forceUpdate);
  void Populate(const Shared<model::response::ResponseLeaderboard>& data);
  void ClearLeaderboard();
  void ShowLoading();
  void HideLoading();
  static void SetChildrenAlpha(const ui::Node& object, float alpha);

 private:
  void Fill() override;
  void Bind() override;
  void OnDestroy() override;
  // It tells as it is destroyed instead, which follows every close.
  void OnScreenClosing() override {}
  void ShowTop(bool top);
  void UnlockButtons();

  model::LeaderboardType leaderboardType = model::LeaderboardType::LEADERBOARD_BOSS;
  Handle<engine::RowLayout> nextRankRequirementContainerHlg;
  bool showTopPlayers = true;
  Handle<engine::Button> leaderboardCategoryButton;
  Handle<engine::Button> myRankButton;
  std::vector<Handle<engine::SceneObject>> leaderboardEntriesToDelete;
  Handle<engine::Animator> textAnimator;
};

// One band of places and its rewards.
class BossLeaderboardRewardsViewController final : public ui::UIViewController {
  DECLARE_CLASS(BossLeaderboardRewardsViewController, ui::UIViewController);

  void SetRewards(const model::CurrencyList& rewardList);
  void SetPlacing(int32_t lowerLimit, int32_t upperLimit);
};

// Cards that explain a boss event, with pictures from the event's own library.
struct BossInfoScreenOption {
  Callback<> onClose;
  std::string eventID;
  bool themed = false;
};

class BossInfoScreenController final : public ui::Screen<BossInfoScreenController, BossInfoScreenOption> {
  DECLARE_CLASS(BossInfoScreenController, Screen);

  using BossInfoScreenOption = screens::BossInfoScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Boss Info Screen";
  static void Register(engine::Registries& registries);

 private:
  void Fill() override;
  void Bind() override;
  void OnNextClicked();

  int32_t currentPage = 0;
};

}  // namespace tilehaven::screens
