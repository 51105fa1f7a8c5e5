// One slot of the small mary roulette: its reward for this player (the special one until the player has won it), on
// a background by the machine's type. A slot whose reward is a table or tile skin offers a preview when clicked.
#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "core/cosmetics/match_customizable_controller.h"
#include "model/config/config_small_mary.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::engine {
class Animator;
class Sprite;
}  // namespace tilehaven::engine

namespace tilehaven::screens {

class SmallMaryRewardSlotViewController final : public ui::UIViewController {
  DECLARE_CLASS(SmallMaryRewardSlotViewController, UIViewController);

  // The customisable's type, its id and the level to show.
  using SetPreviewSkinHandler = Callback<core::CustomizableType, std::string, int64_t>;

  void SetReward(const std::string& smallMaryID, const std::string& smallMaryType,
                 const model::ConfigSmallMary::SlotProperties& slot);
  void SetNoRewards();
  void UpdateRewardSprites();
  void SetUp(SetPreviewSkinHandler handler) { setPreviewSkin = std::move(handler); }

  // That of its "[Reward]" image.
  Shared<engine::Sprite> RewardSprite() const;
  bool IsSpecial() const { return isSpecial; }
  // A click previews the reward only when it is one.
  bool IsMatchCustomizable() const { return isMatchCustomizable; }
  const std::string& DetailsText() const { return detailsText; }

 private:
  void OnCreate() override;
  void OnFirstRun() override;

  void UpdateBackground();
  void Clicked();
  void Lit(bool on);

  Shared<engine::Sprite> normalRewardBackground;
  Shared<engine::Sprite> premiumRewardBackground;
  Shared<engine::Sprite> eventRewardBackground;
  Shared<engine::Sprite> specialRewardBackground;
  Shared<engine::Sprite> noRewardsSprite;
  Handle<engine::Animator> rewardTransitionAnimator;

  Shared<model::GameCurrency> reward;
  std::string displayID;
  std::string smallMaryType;
  std::string cachedSmallMaryID;
  bool isSpecial = false;
  std::string detailsText;
  std::string noRewardsText;
  bool isMatchCustomizable = false;
  core::CustomizableType customizableType = core::CustomizableType::Avatar;
  int64_t customizableLevel = 1;
  SetPreviewSkinHandler setPreviewSkin;
};

}  // namespace tilehaven::screens
