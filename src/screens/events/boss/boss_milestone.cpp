/*
 * Draws one level of the boss milestones, with its progress bar and reward icons, and animates
 * progress and claimed rewards. SetUp compares the level with the one the player has reached, and
 * from that fixes the start, end and maximum of the bar as well as the look of the icons.
 * AnimateToFinalValue then moves the bar from the start to the end value, so it needs SetUp first.
 * SetRewardsClaimed marks and flies off the icons that SetUp collected for the reached level. A
 * reward icon can be given its data before its first run and draws itself later.
 */
#include "screens/events/boss/boss_milestone.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls/slider.h"
#include "engine/render/display.h"
#include "engine/tween/value_tweens.h"
#include "model/config/config_avatar.h"
#include "model/config/game_config.h"
#include "model/player/game_currency.h"
#include "model/player/player.h"
#include "screens/events/boss/boss_screen.h"
#include "screens/shell/menu/main_screen_header.h"
#include "services/sound/sound_manager.h"
#include "ui/effects/ui_particles.h"
#include "ui/scene/tween_presets.h"
#include "views/rewards/currency_icon.h"
#include "views/rewards/mahjong_scene_object_extensions.h"
#include "views/rewards/reward_flight.h"
#include "views/rewards/short_amount.h"

namespace tilehaven::screens {

using core::Hub;
using ui::Node;

namespace {

// Needs a current hub with a loaded player record. The bloodbath event keeps a level of its own.
int64_t PlayerBossLevel(bool bloodbath) {
  const model::Player& record = *Hub::Current()->Player()->Model();
  return bloodbath ? record.playerBossBloodBathLevel : record.playerBossLevel;
}

// The divisor must be above zero; SetUp calls this only after ruling out a requirement of zero or
// less. 30 of 120 gives 0.25, and 150 of 120 is cut to exactly 1, the value that
// AnimateToFinalValue compares with.
float Share(int64_t value, int64_t of) {
  return std::clamp(static_cast<float>(value) / static_cast<float>(of), 0.0f, 1.0f);
}

}  // namespace

DEFINE_CLASS(BossRewardViewController, "Nimbra.Tilehaven.UI.BossRewardViewController");
DEFINE_CLASS(BossMilestoneViewController, "Nimbra.Tilehaven.UI.BossMilestoneViewController");

void BossRewardViewController::SetReward(Shared<model::GameCurrency> value) {
  reward = std::move(value);
  refreshData();
}

// May come before SetReward: the flag is stored, and refreshData applies it again when the icon is
// drawn.
void BossRewardViewController::SetRewardsReceived(bool value) {
  rewardsReceived = value;
  ShowClaimed();
}

void BossRewardViewController::OnFirstRun() {
  Base::OnFirstRun();
  if (awaitingInit) refreshData();
}

void BossRewardViewController::refreshData() {
  // Before the first run nothing is drawn; the flag makes OnFirstRun call this again with the
  // reward that was stored meanwhile.
  awaitingInit = !Initialized();
  if (awaitingInit || !reward) return;
  const std::string& type = reward->currencyType;
  const std::string& detail = reward->currencyTypeDetail;
  views::SetCurrencyIcon(Child("[Icon]"), *reward);

  const bool avatar = type == "AVATAR";
  if (avatar) {
    const int64_t owned = Hub::Current()->Player()->GetAvatarLevel(detail);
    // Shows the avatar at the level that the reward would bring, not the one owned: owning level 2
    // shows level 3. At the highest level the picture stays at that level.
    views::MahjongSceneObjectExtensions::SetRewardSprite(Owner(), type, detail, "",
                                                         std::min(owned + 1, core::AvatarMaxLevel(detail)));
  } else {
    views::MahjongSceneObjectExtensions::SetRewardMaxLevelSprite(Owner(), type, detail, "");
  }
  // Avatars never show a number, and neither does an amount of 1.
  const bool counted = !avatar && type != "RANDOM_AVATAR" && reward->currencyAmount > 1;
  Child("[Amount]").SetActive(counted);
  if (counted) Child("[Amount]").SetText(ShortenLargeNumber(reward->currencyAmount));
  ShowClaimed();
}

void BossRewardViewController::ShowClaimed() const {
  if (const Node claimed = Child("[Claimed]")) claimed.SetActive(rewardsReceived);
}

std::string BossRewardViewController::ShortenLargeNumber(int64_t number) { return views::ShortenLargeNumber(number); }

// The index chooses the emitter in the boss screen's list. The icon's own slide below runs with or
// without one.
void BossRewardViewController::AnimateRewardsFly(int index) {
  if (!reward) return;
  const auto screen = BossScreenController::Current();
  const auto header = MainScreenHeaderController::Current();
  const bool hasEmitter = screen && index >= 0 && index < static_cast<int>(screen->RewardParticles.size()) &&
                          screen->RewardParticles[index];
  // Without an emitter or a header to fly to, the icon alone takes its bow.
  if (hasEmitter && header) {
    const Node from = Child("[Reward]");
    views::FlyReward(*screen->RewardParticles[index], *reward, from ? from->Position() : Owner().Position(),
                     header->Child("[Mail Btn]"));
  }

  // The callbacks hold a handle to the icon instead of this controller, and check it after the
  // wait because the icon may be gone by then.
  const Handle<engine::SceneObject> icon = Owner();
  const float width = engine::Display::Size().x;
  CallAfter(0.2f, [icon, width] {
    if (!icon) return;
    // Read before the slide moves the icon, so that it can be put back in its place before it
    // comes in again from the other side.
    const engine::Vec3 place = icon->AnchoredPosition();
    ui::TweenPresets::FlyOutHorizontal(icon, -width, 0.5f).OnComplete(icon.Get(), [icon, place, width] {
      icon->SetActive(false);
      icon->SetAnchoredPosition(place);
      ui::TweenPresets::FlyInHorizontal(icon, width, 0.5f).Delay(0.3f);
    });
  });
}

void BossMilestoneViewController::OnCreate() {
  Base::OnCreate();
  slider = Child("[Milestone Progress Bar]").Get<engine::Slider>();
  levelAnimator = Child("[Level Container]").Get<engine::Animator>();
}

// A negative progressPreAnimation means that there is no earlier value to animate from. With
// levelChanged set, the rewards keep their unclaimed look and the highlight is held back.
void BossMilestoneViewController::SetUp(int64_t level, int64_t currentProgress, int64_t nextRewardRequirement,
                                        const model::CurrencyList* rewardList, bool bloodBath,
                                        int64_t progressPreAnimation, bool levelChanged) {
  isBloodBath = bloodBath;
  // A stored level of 0 counts as level 1, so the first milestone is open from the start.
  const int64_t reached = std::max<int64_t>(1, PlayerBossLevel(bloodBath));
  // A passed level is full, a later one empty, and only the reached one shows real progress. With
  // level 3 reached, 120 points and 500 required, level 2 gets 500, level 3 gets 120 and level 4
  // gets 0.
  finalValue = level < reached ? nextRewardRequirement : level > reached ? 0 : currentProgress;
  currentValue = progressPreAnimation >= 0 ? progressPreAnimation : finalValue;
  maxValue = nextRewardRequirement;
  Child("[Level Label]").SetText(ToText(level));

  // Only a level not reached yet is locked: the current one is open even before its first point.
  Child("[Locked Level Icon]").SetActive(level > reached);
  // The last level is the goal, and there is nothing more that it needs.
  if (const Node final = Child("[Final Level]")) final.SetActive(nextRewardRequirement <= 0);
  if (nextRewardRequirement <= 0) {
    Child("[Milestone Progress Bar]").SetActive(false);
    Child("[Level Icon]").SetActive(false);
  } else {
    Child("[Milestone Progress Bar]").SetActive(true);
    if (slider) {
      // The slider is enabled only while its value is being written here or tweened in
      // AnimateToFinalValue.
      slider->SetEnabled(true);
      slider->SetValue(Share(currentValue, maxValue));
      Child("[Progress Marker Container]").SetActive(level == reached);
      Child("[NextLevelPearlsRequired]").SetActive(level > reached);
      Child("[NextLevelPearls]").SetText(Format("{0:N0}", nextRewardRequirement));
      if (level == reached && !levelChanged) CallAfter(0.5f, [this] { HighlightLevel(); });
      // Counts from the final value, not from where the animation starts: 500 required and 120
      // reached leaves 380.
      if (level == reached) Child("[Winnings]").SetText(Format("{0:N0}", nextRewardRequirement - finalValue));
      // Reads the slider back, so it has to follow SetValue. A bar at zero hides the icon.
      Child("[Level Icon]").SetActive(slider->Value() > 0);
      slider->SetEnabled(false);
    }
  }

  if (!rewardList) return;
  int index = 0;
  for (const Shared<model::GameCurrency>& reward : *rewardList) {
    if (!reward) continue;
    // The first two rewards fill the bottom row and the rest go to the top. Null entries are
    // skipped before the count and take no place.
    const Node copy = CreateFromTemplate("[Milestone Reward]", index < 2 ? "[Bottom Row]" : "[Top Row]");
    ++index;
    const auto icon = copy.Get<BossRewardViewController>();
    if (!icon) continue;
    icon->SetRewardsReceived(level <= reached && !levelChanged);
    // Only the reached level's icons are kept for the claim, and their order here becomes the
    // emitter index in SetRewardsClaimed.
    if (level == reached) milestoneRewardVCsToAnimate.push_back(icon);
    icon->SetReward(reward);
    copy.OnClick(this, [this, reward] { callback(reward); });
  }
}

void BossMilestoneViewController::AnimateToFinalValue(Callback<> onFull) {
  // With nothing to move, onFull is not called either.
  if (currentValue == finalValue || !slider) return;
  Hub::Current()->BossController()->CacheCurrentBossProgress(isBloodBath);

  // A loss already carries its minus sign from the formatting, so only a gain gets a sign added
  // below.
  const std::string delta = Format("{0:N0}", finalValue - currentValue);
  const bool gain = currentValue < finalValue;
  services::SoundManager::PostEvent(gain ? "BossMilestoneProgress" : "BossMilestoneRegress", 1);

  slider->SetEnabled(true);
  const Handle<engine::Slider> bar = slider;
  engine::TweenProperty(bar, &engine::Slider::Value, &engine::Slider::SetValue, Share(finalValue, maxValue), 1.5f)
      .OnComplete(this, [bar, onFull] {
        bar->SetEnabled(false);
        // onFull runs only for a full bar: going from 80 to 120 of 120 ends at 1 and calls it,
        // while 80 to 100 does not.
        if (bar->Value() != 1) return;
        services::SoundManager::PostEvent("BossLevelUp", 1);
        onFull();
      });

  if (const Node label = Child("[Amount Changed Label]")) {
    label.SetText(gain ? "+" + delta : delta);
    ui::TweenPresets::LocalFloatOut(label, 1, 0, 20, 2, 2, 2);
  }
}

void BossMilestoneViewController::HighlightLevel() {
  if (levelAnimator) levelAnimator->SetTrigger("HighlightLevel");
}

void BossMilestoneViewController::SetRewardsClaimed() {
  for (size_t i = 0; i < milestoneRewardVCsToAnimate.size(); ++i) {
    const auto& icon = milestoneRewardVCsToAnimate[i];
    // An icon that is gone is skipped without shifting the others, which keep their own emitter.
    if (!icon) continue;
    icon->SetRewardsReceived(true);
    icon->AnimateRewardsFly(static_cast<int>(i));
  }
}

}  // namespace tilehaven::screens
