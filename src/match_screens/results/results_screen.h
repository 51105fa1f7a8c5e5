// The end of a won match: one timed sequence shows the hand, its combinations and what each seat won or lost. It then
// hands over to the flow graphs, which unlock its buttons. Every amount is the server's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "match/steps/match_end_screens.h"
#include "match_screens/results/match_end_screen.h"

namespace tilehaven::match_screens {

class ResultParticipant;

class ResultsScreen final : public MatchEndSingleton<ResultsScreen>, public match::WinResults {
  DECLARE_CLASS(ResultsScreen, MatchEndSingleton<ResultsScreen>);

  ResultsScreen() { match::NoteFindable(*this, true); }
  ~ResultsScreen() override { match::NoteFindable(*this, false); }

  static std::string GetResultText(int fan);

  engine::Routine MatchEnded_Animation(Shared<model::MatchActionPrompt> winningPrompt, Shared<model::Tile> winningTile,
                                       Shared<model::MatchPlayer> winnerPlayer, Shared<model::MatchPlayer> nextPlayer,
                                       Shared<model::MatchPlayer> previousPlayer, int kongMultiplier,
                                       Shared<model::Lobby> lobby) override;
  // Turns the opponents' hands face up, once the server has sent them. It works while the screen is inactive too.
  void RevealTiles();

  void PlayAgain();
  void GoToMainMenu();
  void RequestRevealTiles() { ViewTable(); }
  void ViewResult() override;
  void ShowPrivateRoomResult();

  bool ShowResultScreenDebugLog = true;
  // Sets the winning tile apart, at the end of the hand.
  bool IsolateWinnerTile = false;
  bool isRevealTilesAnimating = false;

 private:
  struct Win {
    Shared<model::MatchActionPrompt> prompt;
    Shared<model::Tile> tile;
    Shared<model::MatchPlayer> winner;
    Shared<model::MatchPlayer> next;
    Shared<model::MatchPlayer> previous;
    int kongMultiplier = 1;
    Shared<model::Lobby> lobby;
  };

  engine::Routine Present(Win win);
  engine::Routine ShowSeats(Win win);
  engine::Routine ShowHand(Shared<model::MatchPlayer> winner);
  engine::Routine ShowCombinations(Shared<model::MatchActionPrompt> prompt);
  engine::Routine ShowFanWinnings(Win win);
  engine::Routine ShowTotal(Win win);
  engine::Routine ShowTaxAndBoost(Shared<model::MatchPlayer> winner);
  engine::Routine ShowStampsAndHandOver(Win win);
  engine::Routine ShowTitle(int fan);

  static void LogSummary(const Win& win);
  void Prepare(const Win& win);
  // Of the next seat, then the previous one.
  std::array<Handle<ResultParticipant>, 2> OtherPanels();
  void SlamMultiplier(const std::string& name, int64_t value);
  void StampWinnerRating(const model::MatchPlayer& winner);
  // Whether any seat is bankrupt or demoted, stamped or not.
  bool StampRuinedSeats(const model::Lobby& lobby, bool spareTrainers);

  // The tiles and spacers of the last hand shown.
  std::vector<Handle<engine::SceneObject>> handObjects;
};

}  // namespace tilehaven::match_screens
