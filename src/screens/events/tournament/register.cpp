/*
 * Hands the registries to the static Register of seven tournament screen controllers in turn. A
 * controller adds what it needs itself, as the leaderboard does with its row component, so a new
 * tournament screen takes an include and one call here.
 */
#include "screens/events/tournament/register.h"

#include "screens/events/tournament/tournament_info_screen.h"
#include "screens/events/tournament/tournament_leaderboard_screen.h"
#include "screens/events/tournament/tournament_result_screens.h"
#include "screens/events/tournament/tournament_reward_screen.h"
#include "screens/events/tournament/tournament_screen.h"
#include "screens/events/tournament/tournament_view_frame_popup_screen.h"

namespace tilehaven::screens {

void RegisterTournamentScreens(engine::Registries& registries) {
  TournamentScreenController::Register(registries);
  TournamentInfoScreenController::Register(registries);
  TournamentLeaderboardScreenController::Register(registries);
  TournamentRewardScreenController::Register(registries);
  TournamentViewFramePopupScreenController::Register(registries);
  TournamentMilestoneResultScreenController::Register(registries);
  TournamentRankResultScreenController::Register(registries);
}

}  // namespace tilehaven::screens
