// The login punch card: a card for each day (or step) of one login-reward calendar, the claimed ones stamped and
// today's lit. The graph claims; then it asks the card to play its stamp.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "model/config/config_login_reward.h"
#include "model/fwd.h"
#include "ui/screen/screen.h"

namespace tilehaven::engine {
class Sprite;
}

namespace tilehaven::screens {

class PunchCardViewController final : public ui::UIViewController {
  DECLARE_CLASS(PunchCardViewController, UIViewController);

  bool IsClaimed = false;
  bool Animate() const { return animate; }
  void SetAnimate(bool value);
  bool Next() const { return next; }
  void SetNext(bool value);
  bool Current() const { return current; }
  void SetCurrent(bool value);

  // An immediate one shows the stamp without playing it.
  void SetClaimed(bool claimed, bool immediate);
  void SetLabel(std::string_view text);
  void SetImageFromSpriteLibrary(const std::string& library, const std::string& spriteName);
  void SetImage(const Shared<engine::Sprite>& sprite);
  void SetAmountText(std::string_view text);
  void RefreshNext();
  void RefreshCurrent();
  void ToggleActiveAnimation();

 private:
  bool animate = false;
  bool next = false;
  bool current = false;
};

// What the player may claim today from a calendar: none outside its dates or without rewards for today.
struct LoginRewardsToday {
  int32_t recurrence = 0;  // From 1.
  int32_t claims = 0;      // Those made, and today's when it is still to come.
  model::CurrencyList rewards;
};
std::optional<LoginRewardsToday> TodaysLoginRewards(const model::ConfigLoginReward::LoginRewardGroupProperties& group,
                                                    const Shared<model::LoginRewardGroup>& record, DateTime now);

struct PunchCardScreenOption {
  std::string id;  // The calendar, which also names the sprite library of its icons.
  Callback<> onNoLoginRewards;
  // Whether today's card was already claimed.
  Callback<bool> onClickedBackground;
  Callback<bool> onClickedLoginReward;
};

class PunchCardScreenController final : public ui::Screen<PunchCardScreenController, PunchCardScreenOption> {
  DECLARE_CLASS(PunchCardScreenController, Screen);

  using PunchCardScreenOption = screens::PunchCardScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Daily Punch Card";
  static void Register(engine::Registries& registries);

  void SetUpItems(const model::ConfigLoginReward::LoginRewardGroupProperties& group);
  // Ignored while an animation since the last fill has run.
  void onAnimateClaimed(Callback<> onComplete);
  void onClickedBackground();
  void onClickedLoginReward();

  std::vector<Handle<PunchCardViewController>> punchCardViewControllers;
  int32_t currentRewardIndex = -1;
  Handle<PunchCardViewController> currentReward;
  bool currentClaimed = false;
  bool isAnimating = false;

 private:
  void Fill() override;
  void Bind() override;
  void OnDestroy() override;

  engine::Routine AnimateClaimed();

  Callback<> onClaimedAnimationComplete;
};

}  // namespace tilehaven::screens
