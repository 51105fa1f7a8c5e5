/*
 * Joins the step's per-seat updates with the players' match records to build one animation record
 * per win. A self-drawn win becomes a single record paid by the other updated seats, while wins on
 * one tile become a record each, with one payer. The match record already includes the whole step,
 * so earlier wins are worked back from the final totals.
 */
#include "match/steps/bloodbath_wins.h"

#include "model/match/match.h"
#include "model/util/saturate.h"

namespace tilehaven::match {
namespace {

using model::Saturate;
using model::WideInt;
using model::response::ResponseMatchAction;
using SeatData = GameController::BloodBathParticipantAnimationData;
using Win = GameController::BloodBathAnimationData;

SeatData SeatDataOf(const model::Match& match, int seat, int bloodIncrement) {
  const model::MatchPlayer& player = *match.matchPlayers.At(seat);
  return {seat, UnboostedWinnings(player), player.matchPlayerBloodBathBloodMeter, bloodIncrement};
}

// The seat's update must carry a win prompt, because the increment is read through it. Both
// callers test that first.
void SetWinner(Win& win, const ResponseMatchAction& step, const model::Match& match, int seat) {
  const ResponseMatchAction::MatchPlayerUpdate& update = *step.responseMatchPlayerUpdates.At(seat);
  win.winPrompt = update.bloodBathWinPrompt;
  win.winnerPlayer = SeatDataOf(match, seat, win.winPrompt->promptBloodIncrement);
  win.winningTile = update.bloodBathWinningTile;
  if (step.responseRobbedKongMeld) win.robKongMeldIndex = step.responseRobbedKongMeld->meldIndex;
}

std::vector<Win> SelfDrawnWin(const ResponseMatchAction& step, const model::Match& match) {
  Win win;
  for (const auto& [seat, update] : step.responseMatchPlayerUpdates) {
    if (update->bloodBathWinPrompt) {
      SetWinner(win, step, match, seat);
    } else {
      // The map's order decides whether payers come before or after the winner, so they are
      // collected as they come and dropped below if no winner turns up.
      win.sourcePlayers[seat] = SeatDataOf(match, seat, update->bloodBathBloodIncrement);
    }
  }
  if (!win.winPrompt) return {};
  return {win};
}

std::vector<Win> WinsOnOneTile(const ResponseMatchAction& step, const model::Match& match) {
  std::vector<Win> wins;
  for (const auto& [seat, update] : step.responseMatchPlayerUpdates) {
    const Shared<model::MatchActionPrompt>& prompt = update->bloodBathWinPrompt;
    if (!prompt) continue;
    // A seat of -1 means that no kong was robbed, and the discarder pays. Otherwise the robbed
    // seat pays in the discarder's place.
    const int source = prompt->promptRobbedKongSeat == -1 ? prompt->promptDiscarderSeat : prompt->promptRobbedKongSeat;
    // Takes this win back out of the payer's figures in the records before it. If a payer ends at
    // -500 after wins of 200 and 300, the first record starts at -500 and is raised to -200 here,
    // while the second keeps -500.
    for (Win& earlier : wins) {
      SeatData* payer = earlier.sourcePlayers.Find(source);
      if (!payer) continue;
      payer->playerTotalWinnings = Saturate<int64_t>(WideInt(payer->playerTotalWinnings) + update->bloodBathWinnings);
      payer->playerBloodMeter = Saturate<int>(WideInt(payer->playerBloodMeter) + prompt->promptBloodIncrement);
    }

    // Added only after the loop above, so that a win is not taken out of its own record.
    Win& win = wins.emplace_back();
    SetWinner(win, step, match, seat);
    const model::MatchPlayer& payer = *match.matchPlayers.At(source);
    // A record without a score has won nothing.
    const int64_t paid = payer.matchPlayerScore ? payer.matchPlayerScore->matchPlayerTotalWinnings : 0;
    win.sourcePlayers[source] = {source, paid, payer.matchPlayerBloodBathBloodMeter};
  }
  return wins;
}

}  // namespace

std::vector<Win> CollectBloodBathWins(const ResponseMatchAction& step, const model::Match& match) {
  const bool selfDrawn = step.responseActionMeld && step.responseActionMeld->meldCriteria == "SELFWIN";
  return selfDrawn ? SelfDrawnWin(step, match) : WinsOnOneTile(step, match);
}

// A total of 1200 with 200 from a chip boost gives 1000, and a player without a score gives 0.
int64_t UnboostedWinnings(const model::MatchPlayer& player) {
  if (!player.matchPlayerScore) return 0;
  const model::MatchPlayerScore& score = *player.matchPlayerScore;
  return Saturate<int64_t>(WideInt(score.matchPlayerTotalWinnings) - score.matchPlayerChipBoostWinnings);
}

}  // namespace tilehaven::match
