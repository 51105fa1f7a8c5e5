/*
 * Chooses and draws the reward of one roulette slot. SetReward asks the slot's config which reward
 * applies, given the player's record, and passes it through UpdateRewardSprites to
 * UpdateBackground, or goes to SetNoRewards when there is none. The choice stays in members that
 * the click handler and the accessors read later, so they answer for what was last drawn. A click
 * has an effect only after SetUp has given a preview handler.
 */
#include "screens/shop/small_mary/small_mary_reward_slot.h"

#include "base/format.h"
#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/tween/pose_tweens.h"
#include "engine/tween/tween.h"
#include "model/match/match.h"
#include "model/player/game_currency.h"
#include "model/player/player.h"
#include "services/localization/localizable.h"
#include "views/rewards/mahjong_scene_object_extensions.h"

namespace tilehaven::screens {

using core::CustomizableType;
using core::Hub;
using services::Localizable;

namespace {

CustomizableType CustomizableTypeOf(model::MatchEffectType type) {
  switch (type) {
    case model::MatchEffectType::WIN:
      return CustomizableType::WIN;
    case model::MatchEffectType::KONG:
      return CustomizableType::KONG;
    case model::MatchEffectType::DISCARD:
      return CustomizableType::DISCARD;
    case model::MatchEffectType::TILE_BACKING:
      return CustomizableType::TILE_BACKING;
  }
  // Reached only by a value outside the enumerators above, which then counts as a tile backing.
  return CustomizableType::TILE_BACKING;
}

// Whatever is not TOP becomes EDGE, so a further design type would need a case of its own here.
CustomizableType CustomizableTypeOf(model::TableDesignType type) {
  return type == model::TableDesignType::TOP ? CustomizableType::TOP : CustomizableType::EDGE;
}

}  // namespace

// Of these fields the class assigns only rewardTransitionAnimator, and only when it is empty; the
// sprites are just read, so they have to be set before the first reward is drawn.
DEFINE_CLASS(SmallMaryRewardSlotViewController, "Nimbra.Tilehaven.UI.SmallMaryRewardSlotViewController",
             FIELD(normalRewardBackground), FIELD(premiumRewardBackground), FIELD(eventRewardBackground),
             FIELD(specialRewardBackground), FIELD(noRewardsSprite), FIELD(rewardTransitionAnimator));

void SmallMaryRewardSlotViewController::OnCreate() {
  Base::OnCreate();
  noRewardsText = Localizable::Localize("smallmary.roulette.noRewards.label");
  if (!rewardTransitionAnimator) rewardTransitionAnimator = Get<engine::Animator>();
}

void SmallMaryRewardSlotViewController::OnFirstRun() {
  Base::OnFirstRun();
  const ui::Node self(&Owner());
  self.OnClick(this, &Self::Clicked);
  self.OnToggle(this, &Self::Lit);
}

void SmallMaryRewardSlotViewController::Clicked() {
  if (isMatchCustomizable && setPreviewSkin && reward) {
    setPreviewSkin(customizableType, reward->currencyTypeDetail, customizableLevel);
  }
}

void SmallMaryRewardSlotViewController::Lit(bool on) {
  if (!on) return;
  // Ends a punch that is still running, so that two tweens do not drive the scale at once when the
  // slot is lit again quickly.
  engine::KillTweens(&Owner());
  engine::PunchScale(&Owner(), engine::Vec3(0.03f), 0.08f, 10, 1);
}

void SmallMaryRewardSlotViewController::SetReward(const std::string& smallMaryID, const std::string& machineType,
                                                  const model::ConfigSmallMary::SlotProperties& slot) {
  const Handle<core::PlayerController> player = Hub::Current()->Player();
  const Shared<model::Player> record = player->Model();
  const Shared<model::Player::SmallMaryData> data = player->PlayerSmallMarys().ValueOr(smallMaryID);
  // Without a record for this machine, data is null and counts as nothing won, so the special is
  // still on offer.
  const bool specialObtained = data && std::ranges::count(data->specialSlotsObtained, slot.slot) > 0;
  const bool firstSpecials = data && data->firstSpecialsObtained;
  const auto picked = slot.GetReward(record, Hub::Current()->GameConfig(), !specialObtained, firstSpecials);

  // Compared before the cache is overwritten, and cached before the early return, so the next call
  // compares with the machine of this one.
  const bool sameMachine = cachedSmallMaryID == smallMaryID;
  cachedSmallMaryID = smallMaryID;
  // Skips the redraw when nothing visible has changed. A null reward fails the first test, so an
  // empty slot is drawn as empty again.
  if (picked->reward && picked->reward == reward && picked->displayID == displayID && machineType == smallMaryType) {
    return;
  }
  reward = picked->reward;
  displayID = picked->displayID;
  smallMaryType = machineType;
  if (!reward) {
    // A special that comes to this slot later then counts as a change.
    isSpecial = false;
    return SetNoRewards();
  }
  // Has to be worked out before isSpecial is overwritten. When the player wins the special,
  // isSpecial goes from true to false on the same machine and the transition plays; when another
  // machine is opened, sameMachine is false and the slot changes without it.
  const bool flipped = isSpecial != picked->isSpecial;
  isSpecial = picked->isSpecial;
  // The slot must never wait with the old reward's face: the transition plays over the new one.
  if (flipped && sameMachine && rewardTransitionAnimator)
    rewardTransitionAnimator->SetTrigger("onSpecialRewardsUpdated");
  UpdateRewardSprites();
}

void SmallMaryRewardSlotViewController::SetNoRewards() {
  reward = nullptr;
  isMatchCustomizable = false;
  Child("[Reward Container]").SetActive(false);
  Child("[Reward Template]").SetImage(noRewardsSprite);
  Child("[Premium Highlight]").SetActive(false);
  detailsText = noRewardsText;
  Child("[Reward Details]").SetText(noRewardsText);
}

void SmallMaryRewardSlotViewController::UpdateRewardSprites() {
  if (!reward) return SetNoRewards();
  UpdateBackground();
  views::MahjongSceneObjectExtensions::SetRewardMaxLevelSprite(&Owner(), reward->currencyType,
                                                               reward->currencyTypeDetail, displayID);
  Child("[Reward Container]").SetActive(true);
  detailsText = Format("x{0:N0}", reward->currencyAmount);
  Child("[Reward Details]").SetText(detailsText);

  // Cleared first, or a slot that changes from a skin to a plain currency would go on offering a
  // preview.
  isMatchCustomizable = false;
  const auto* skins = Hub::Current()->MatchCustomizableController().Get();
  if (const auto effect = model::Match::MatchEffectTypeFromCurrencyTypeString(reward->currencyType)) {
    isMatchCustomizable = true;
    customizableType = CustomizableTypeOf(*effect);
    // Without the controller the preview falls back to level 1.
    customizableLevel = skins ? skins->GetMatchEffectMaxLevel(*effect, reward->currencyTypeDetail) : 1;
  } else if (const auto design = model::Match::TableDesignTypeFromCurrencyTypeString(reward->currencyType)) {
    isMatchCustomizable = true;
    customizableType = CustomizableTypeOf(*design);
    customizableLevel = skins ? skins->GetTableDesignMaxLevel(*design, reward->currencyTypeDetail) : 1;
  }
}

void SmallMaryRewardSlotViewController::UpdateBackground() {
  if (smallMaryType.empty()) return;
  const ui::Node background = Child("[Reward Template]");
  // A slot whose special has been won must not keep the special look.
  Child("[Premium Highlight]").SetActive(isSpecial);
  // Being special outranks the machine's type, and a type that is neither premium nor event gets
  // the normal background.
  background.SetImage(isSpecial                    ? specialRewardBackground
                      : smallMaryType == "premium" ? premiumRewardBackground
                      : smallMaryType == "event"   ? eventRewardBackground
                                                   : normalRewardBackground);
}

Shared<engine::Sprite> SmallMaryRewardSlotViewController::RewardSprite() const {
  const auto image = Child("[Reward]").Get<engine::Image>();
  return image ? image->GetSprite() : nullptr;
}

}  // namespace tilehaven::screens
