// One minor rank on the lobby map: its stakes, the player's progress in it, and whether the player may enter.
#pragma once

#include "model/fwd.h"
#include "screens/shell/lobby/gate_view.h"

namespace tilehaven::screens {

// Adds a sort order and a popup about losses to the shared selection, so SetSelected must still
// call the base version.
class LobbyGateViewController final : public GateView {
  DECLARE_CLASS(LobbyGateViewController, GateView);

  void SetUp(const std::string& type, int id, int major, int minor, const core::PlayerController& player);
  void SetSelected(bool selected) override;

  int minorRank = 0;

 private:
  void OnCreate() override;
  void OnFirstRun() override;
  void OnChosen() override;

  // Major 3 and minor 5 give 305, the form in which ranks are compared. Minor ranks must stay
  // below 100, or they would run into the next major rank.
  int64_t Rank() const { return majorRank * int64_t{100} + minorRank; }
  void ShowStakes(const model::Lobby& lobby);
  void ShowRating(const core::PlayerController& player, bool isPlayersRank);
  void ShowChips(int64_t chips, int64_t chipsToRankUp);
  void ShowAccess(const core::PlayerController& player, bool isChipRank, int64_t minChips, int64_t maxChips);
  void GreyOutWithText(std::string_view key, std::string_view fallback);

  void ExplainLosses();
  engine::Routine ShowPopup();
  engine::Routine KeepPopupOnScreen();

  int defaultSortOrder = -1;
  // Found at creation; tells SetSelected whether to restore inheritance or defaultSortOrder.
  bool inheritsSortOrder = true;
  // Holds the popup's timer, not the routine that keeps the popup on screen.
  engine::RoutineHandle routine;
  // Set at the first opening, so the popup is laid out and its position checked once per gate.
  bool loseRatingLayoutsRebuilt = false;
};

}  // namespace tilehaven::screens
