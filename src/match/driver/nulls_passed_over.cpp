/*
 * Removes null entries in place from the lists of a match or of a single step, going down through
 * melds, kongs and prompts to their tiles. The overloads of `Clean` and `Erase` pick the right
 * depth by type, and the match's version calls the step's for each recorded action. The other
 * entries keep their order.
 */
#include "match/driver/nulls_passed_over.h"

#include "model/match/match.h"
#include "model/match/match_action_prompt.h"
#include "model/match/match_meld.h"
#include "model/match/match_player.h"
#include "model/match/response_match_action.h"

namespace tilehaven::match {
namespace {

template <class T>
void Erase(std::vector<Shared<T>>& list) {
  std::erase(list, nullptr);
}

// An absent list stays absent and does not become an empty one. The tile swap tells the two apart:
// without a list it compares only the number of tiles.
template <class T>
void Erase(std::optional<std::vector<Shared<T>>>& list) {
  if (list) Erase(*list);
}

// A null here is a field without a meld, not an entry of a list, so it is left as it is.
void Clean(const Shared<model::MatchMeld>& meld) {
  if (meld) Erase(meld->meldTiles);
}

void Clean(std::vector<Shared<model::MatchMeld>>& melds) {
  Erase(melds);
  for (const Shared<model::MatchMeld>& meld : melds) Clean(meld);
}

// The nulls must go first, since the loop reads through each kong without asking.
void Clean(std::vector<Shared<model::MatchKong>>& kongs) {
  Erase(kongs);
  for (const Shared<model::MatchKong>& kong : kongs) Erase(kong->kongTiles);
}

void Clean(const Shared<model::MatchActionPrompt>& prompt) {
  if (!prompt) return;
  Erase(prompt->promptTiles);
  Clean(prompt->promptMelds);
}

void Clean(model::PromptList& prompts) {
  Erase(prompts);
  for (const Shared<model::MatchActionPrompt>& prompt : prompts) Clean(prompt);
}

void Clean(model::MatchPlayer& player) {
  Erase(player.matchPlayerStartingTiles);
  Erase(player.matchPlayerInhand);
  Erase(player.matchPlayerBonus);
  Clean(player.matchPlayerMelds);
  Erase(player.matchPlayerDiscarded);
  for (auto& [action, prompts] : player.matchPlayerActionPrompts) Clean(prompts);
  Erase(player.matchPlayerTileSwapDiscardTiles);
  Erase(player.matchPlayerTileSwapObtainedTiles);
  Clean(player.matchPlayerBloodBathWinPrompts);
  Erase(player.matchPlayerBloodBathWinningTiles);
}

}  // namespace

void PassOverNulls(model::Match& match) {
  Erase(match.matchWallTiles);
  // A seat without a player keeps its place in the map; it is skipped, not removed.
  for (const auto& [seat, player] : match.matchPlayers) {
    if (player) Clean(*player);
  }
  // A null is no step, and has no number in the sequence.
  Erase(match.matchActions);
  for (const auto& step : match.matchActions) PassOverNulls(*step);
  Clean(match.matchStartingKongs);
  Clean(match.matchKongs);
}

void PassOverNulls(model::response::ResponseMatchAction& step) {
  Clean(step.responseActionMeld);
  Clean(step.responseRobbedKongMeld);
  Clean(step.responseFlybackMeld);
  Erase(step.responseTileSwapDiscardedTiles);
  Erase(step.responseTileSwapObtainedTiles);
  if (step.responseFinalizeTileSwap) {
    // These maps are keyed by seat, so here too a null value is skipped and its key stays.
    for (const auto& [seat, finish] : *step.responseFinalizeTileSwap) {
      if (!finish) continue;
      Erase(finish->bonusTiles);
      Erase(finish->inhandTiles);
    }
  }
  Erase(step.responseDrawtileBonusTiles);
  Clean(step.responseKongs);
  for (const auto& [seat, update] : step.responseMatchPlayerUpdates) {
    if (!update) continue;
    if (update->matchActionPrompts) Clean(*update->matchActionPrompts);
    Clean(update->bloodBathWinPrompt);
  }
}

}  // namespace tilehaven::match
