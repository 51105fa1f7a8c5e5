/*
 * Adds the boss event screens to the registries that the caller passes in, by handing them to each
 * screen's own Register in turn.
 */
#include "screens/events/boss/register.h"

#include "screens/events/boss/boss_frame_backing_popup.h"
#include "screens/events/boss/boss_leaderboard_screen.h"
#include "screens/events/boss/boss_result_screen.h"
#include "screens/events/boss/boss_reward_popups.h"
#include "screens/events/boss/boss_screen.h"

namespace tilehaven::screens {

void RegisterBossScreens(engine::Registries& registries) {
  // What a screen needs besides itself stays in its own Register; this list only has to name the
  // screen.
  BossScreenController::Register(registries);
  BossFrameBackingPopupScreenController::Register(registries);
  BossRewardPopupScreenController::Register(registries);
  BossTileBackingPopupScreenController::Register(registries);
  BossLeaderboardScreenController::Register(registries);
  BossInfoScreenController::Register(registries);
  BossResultMilestoneScreenController::Register(registries);
}

}  // namespace tilehaven::screens
