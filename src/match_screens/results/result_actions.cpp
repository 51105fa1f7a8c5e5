/*
 * Connects flow graphs to the win screen: one action branches on the local player's star rewards,
 * one locks or unlocks the screen's buttons, and one starts the reveal of the opponents' hands.
 */
#include "match_screens/results/result_actions.h"

#include "match/driver/game_network.h"
#include "match_screens/results/results_screen.h"
#include "match_screens/results/seat_figures.h"

namespace tilehaven::match_screens {

DEFINE_CLASS(CheckHasStarRewards, "CheckHasStarRewards", FIELD(hasStarRewards), FIELD(noStarRewards));
DEFINE_CLASS(UpdateAnimationStatus, "UpdateAnimationStatus", FIELD(animationOngoing));
DEFINE_CLASS(RevealTiles, "Nimbra.Tilehaven.Actions.RevealTiles");

void CheckHasStarRewards::OnEnter() {
  const Shared<model::MatchPlayer> me = match::GameNetwork::GetMatchPlayerMe();
  // Without a local seat the graph takes the noStarRewards branch. The null test has to come
  // first, because the seat is dereferenced for its score.
  Conclude(me && !ScoreOf(*me)->matchPlayerStarRewards.empty() ? hasStarRewards : noStarRewards);
}

void UpdateAnimationStatus::OnEnter() {
  Finish();
  ResultsScreen::Instance()->SetAnimationOngoing(animationOngoing.Get());
}

void RevealTiles::Run() {
  if (const auto screen = ResultsScreen::Instance()) screen->RevealTiles();
}

}  // namespace tilehaven::match_screens
