// The pieces of the boss screen's row of levels: one level with its bar and rewards, and one reward icon, which the
// boss leaderboard's tier rows use too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/player/game_currency.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::engine {
class Animator;
class Slider;
}  // namespace tilehaven::engine

namespace tilehaven::screens {

class BossRewardViewController final : public ui::UIViewController {
  DECLARE_CLASS(BossRewardViewController, ui::UIViewController);

  const Shared<model::GameCurrency>& Reward() const { return reward; }
  void SetReward(Shared<model::GameCurrency> value);
  bool RewardsReceived() const { return rewardsReceived; }
  void SetRewardsReceived(bool value);

  void refreshData();
  // Flies the reward to the header's mail button with the screen's emitter of that index.
  void AnimateRewardsFly(int index);
  static std::string ShortenLargeNumber(int64_t number);

 private:
  void OnFirstRun() override;
  void ShowClaimed() const;

  Shared<model::GameCurrency> reward;
  bool rewardsReceived = false;
  bool awaitingInit = false;
};

class BossMilestoneViewController final : public ui::UIViewController {
  DECLARE_CLASS(BossMilestoneViewController, ui::UIViewController);

  // `progressPreAnimation` is -1 when there is nothing to animate from.
  void SetUp(int64_t level, int64_t currentProgress, int64_t nextRewardRequirement,
             const model::CurrencyList* rewardList, bool bloodBath, int64_t progressPreAnimation, bool levelChanged);
  void SetRewardCallback(Callback<Shared<model::GameCurrency>> value) { callback = std::move(value); }
  // The callback runs when the bar ends full.
  void AnimateToFinalValue(Callback<> onFull);
  void HighlightLevel();
  void SetRewardsClaimed();

  std::vector<Handle<BossRewardViewController>> milestoneRewardVCsToAnimate;

 private:
  void OnCreate() override;

  Handle<engine::Slider> slider;
  Handle<engine::Animator> levelAnimator;
  int64_t currentValue = 0;
  int64_t finalValue = 0;
  int64_t maxValue = 0;
  bool isBloodBath = false;
  Callback<Shared<model::GameCurrency>> callback;
};

}  // namespace tilehaven::screens
