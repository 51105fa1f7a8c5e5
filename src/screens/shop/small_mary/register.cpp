/*
 * Adds the four screens through their own Register functions and four view controllers directly to
 * the component registry.
 */
#include "screens/shop/small_mary/register.h"

#include "engine/registries.h"
#include "screens/shop/small_mary/small_mary_banner.h"
#include "screens/shop/small_mary/small_mary_popups.h"
#include "screens/shop/small_mary/small_mary_reward_slot.h"
#include "screens/shop/small_mary/small_mary_rewards_animation.h"
#include "screens/shop/small_mary/small_mary_screen.h"
#include "screens/shop/small_mary/small_mary_winners_screen.h"

namespace tilehaven::screens {

void RegisterSmallMaryScreens(engine::Registries& registries) {
  SmallMaryScreenController::Register(registries);
  SmallMaryWinnersScreenController::Register(registries);
  // Goes through Register because the leaderboard is added by way of its opening action,
  // OpenSmallMaryLeaderboard, a class that is visible only inside its own source file.
  SmallMaryLeaderboardController::Register(registries);
  SmallMaryInfoPopupController::Register(registries);
  registries.components.Add<SmallMaryBannerViewController, SmallMaryRewardSlotViewController,
                            SmallMaryRewardsAnimationViewController, SmallMaryLobbyButtonViewController>();
}

}  // namespace tilehaven::screens
