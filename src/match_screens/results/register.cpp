/*
 * Adds the win and draw screens, the seat panel and the graph actions to the given registries,
 * declares both screens findable, and passes the same registries on to the bonus screen's
 * controller.
 */
#include "match_screens/results/register.h"

#include "engine/registries.h"
#include "match_screens/results/draw_screen.h"
#include "match_screens/results/match_bonus_screen.h"
#include "match_screens/results/result_actions.h"
#include "match_screens/results/result_participant.h"
#include "match_screens/results/results_screen.h"

namespace tilehaven::match_screens {

void RegisterResults(engine::Registries& registries) {
  registries.components.Add<ResultsScreen, DrawScreen, ResultParticipant>();
  match::DeclareFindable(ResultsScreen::Class());
  match::DeclareFindable(DrawScreen::Class());
  registries.actions.Add<CheckHasStarRewards, UpdateAnimationStatus, RevealTiles>();
  MatchBonusScreenController::Register(registries);
}

}  // namespace tilehaven::match_screens
