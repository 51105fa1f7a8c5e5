/*
 * Adds the social event screens to the engine's registries through each controller's own static
 * Register. A new screen of this group needs its call here as well.
 */
#include "screens/events/social/register.h"

#include "screens/events/social/announcement_screen.h"
#include "screens/events/social/daily_quest_screen.h"
#include "screens/events/social/hall_of_fame_screen.h"
#include "screens/events/social/leaderboard_screen.h"
#include "screens/events/social/punch_card_screen.h"
#include "screens/events/social/year_in_review_screen.h"

namespace tilehaven::screens {

void RegisterSocialScreens(engine::Registries& registries) {
  DailyQuestScreenController::Register(registries);
  LeaderboardScreenController::Register(registries);
  HallOfFameScreenController::Register(registries);
  AnnouncementScreenController::Register(registries);
  PunchCardScreenController::Register(registries);
  YearInReviewScreenController::Register(registries);
  // Needs its own call: the Register of YearInReviewScreenController adds its open action and flow
  // actions, but not this second screen.
  YearInReviewRedemptionInfoScreenController::Register(registries);
}

}  // namespace tilehaven::screens
