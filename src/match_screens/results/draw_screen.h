// The end of a match that nobody won: the three seats with what their kongs paid. It unlocks its buttons itself.
#pragma once

#include <vector>

#include "match/steps/match_end_screens.h"
#include "match_screens/results/match_end_screen.h"

namespace tilehaven::match_screens {

class DrawScreen final : public MatchEndSingleton<DrawScreen>, public match::DrawResults {
  DECLARE_CLASS(DrawScreen, MatchEndSingleton<DrawScreen>);

  DrawScreen() { match::NoteFindable(*this, true); }
  ~DrawScreen() override { match::NoteFindable(*this, false); }

  engine::Routine MatchEnded_Animation(Shared<model::MatchPlayer> myself, Shared<model::MatchPlayer> nextPlayer,
                                       Shared<model::MatchPlayer> previousPlayer, int kongMultiplier,
                                       Shared<model::Lobby> lobby) override;

  void PlayAgain();
  void GoToMainMenu();

  bool ShowDrawScreenDebugLog = false;

 private:
  void OnFirstRun() override;

  // The local seat comes first.
  engine::Routine Present(std::vector<Shared<model::MatchPlayer>> seats, int kongMultiplier,
                          Shared<model::Lobby> lobby);
};

}  // namespace tilehaven::match_screens
