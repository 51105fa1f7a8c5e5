/*
 * Cycles the pictures of a machine's special rewards on one object. UpdateRewards stops what ran
 * before, copies the usable rewards and then draws a single one, starts Cycle, or leaves the start
 * to OnEnable when the object is inactive. The lobby button feeds it once, on its first run, from
 * the hub's controller.
 */
#include "screens/shop/small_mary/small_mary_rewards_animation.h"

#include "core/hub/hub.h"
#include "model/player/game_currency.h"
#include "model/util/list_extensions.h"
#include "views/rewards/mahjong_scene_object_extensions.h"

namespace tilehaven::screens {

namespace {

constexpr double CYCLE_SECONDS = 2;

}  // namespace

DEFINE_CLASS(SmallMaryRewardsAnimationViewController, "Nimbra.Tilehaven.UI.SmallMaryRewardsAnimationViewController",
             FIELD(target));
DEFINE_CLASS(SmallMaryLobbyButtonViewController, "Nimbra.Tilehaven.UI.SmallMaryLobbyButtonViewController");

void SmallMaryRewardsAnimationViewController::UpdateRewards(const core::SmallMaryController::Rewards& specialRewards,
                                                            Handle<engine::SceneObject> newTarget) {
  // Hides the previous target before it is replaced, as a new call may name another object.
  if (target) target->SetActive(false);
  // Cancels a start still pending from an earlier call; otherwise the next OnEnable would start a
  // cycle that the new rewards may not need.
  requireStartRoutine = false;
  StopAllRoutines();
  target = newTarget ? newTarget : Handle<engine::SceneObject>(Child("[Reward Container]"));

  rewards.clear();
  for (const auto& special : specialRewards) {
    if (special && special->reward) rewards.emplace_back(special->reward, special->displayID);
  }
  // With nothing to show, the target stays hidden.
  if (rewards.empty()) return;
  target->SetActive(true);
  if (rewards.size() == 1) return Draw(rewards.front());
  if (Owner().IsActiveInScene()) {
    StartRoutine(Cycle());
  } else {
    // The owner is inactive, so OnEnable starts the cycle once it is shown.
    requireStartRoutine = true;
  }
}

void SmallMaryRewardsAnimationViewController::OnEnable() {
  Base::OnEnable();
  // Reads and clears the flag in one step, so one postponed start gives one routine however often
  // the object is enabled.
  if (!std::exchange(requireStartRoutine, false)) return;
  StartRoutine(Cycle());
}

void SmallMaryRewardsAnimationViewController::Draw(const std::pair<Shared<model::GameCurrency>, std::string>& entry) {
  const auto& [reward, displayID] = entry;
  views::MahjongSceneObjectExtensions::SetRewardMaxLevelSprite(&Owner(), reward->currencyType,
                                                               reward->currencyTypeDetail, displayID);
}

engine::Routine SmallMaryRewardsAnimationViewController::Cycle() {
  while (!rewards.empty()) {
    Draw(rewards.front());
    // The list itself keeps the place in the cycle: the front entry is drawn, then a shift by one
    // brings the next to the front.
    rewards = model::ShiftLeft(std::move(rewards), 1);
    co_await engine::Seconds(CYCLE_SECONDS);
  }
}

void SmallMaryLobbyButtonViewController::OnFirstRun() {
  Base::OnFirstRun();
  const Handle<core::Hub> hub = core::Hub::Current();
  const auto animation = Get<SmallMaryRewardsAnimationViewController>();
  if (!animation || !hub || !hub->SmallMary()) return;
  animation->UpdateRewards(hub->SmallMary()->GetSmallMarySpecialRewards());
}

}  // namespace tilehaven::screens
