/*
 * Adds up how many seconds the table needs to show the deal or a step; the referee moves the time
 * at which questions open by the result.
 */
#include "standin/table/pace.h"

#include <algorithm>

namespace tilehaven::standin {
namespace {

// All in seconds.
constexpr double OPENING = 11.5;
constexpr double STEP = 0.6;
constexpr double DRAW = 0.6;
constexpr double MELD = 0.4;
constexpr double DRAWN_BONUS_TILE = 1.4;
constexpr double DEALT_BONUS_TILE = 0.65;
constexpr double PAYOUT = 2.2;
constexpr double SWAP = 4;
constexpr double BLOODBATH_WIN = 6;

double Each(size_t count, double seconds) { return static_cast<double>(count) * seconds; }

}  // namespace

// The seats lay their bonus tiles out side by side.
TimeSpan TimeToOpen(const MatchState& dealt) {
  size_t most = 0;
  for (const Seat& seat : dealt.seats) most = std::max(most, seat.bonus.size());
  // With 2, 3 and 1 bonus tiles and one kong this is 11.5 + 3 x 0.65 + 2.2 = 15.65 seconds, since
  // only the longest row counts.
  return TimeSpan::FromSeconds(OPENING + Each(most, DEALT_BONUS_TILE) + Each(dealt.kongs.size(), PAYOUT));
}

TimeSpan TimeToShow(const Step& step) {
  double seconds =
      STEP + Each(step.responseDrawtileBonusTiles.size(), DRAWN_BONUS_TILE) + Each(step.responseKongs.size(), PAYOUT);
  // A discard with a plain draw after it takes 0.6 + 0.6 = 1.2 seconds; one bonus tile on the way
  // makes it 2.6.
  if (step.responseDrawtilePlayerSeat != NOBODY) seconds += DRAW;
  if (step.responseActionMeld || step.responseFlybackMeld) seconds += MELD;
  if (step.responseFinalizeTileSwap) {
    size_t most = 0;
    for (const auto& [seat, finish] : *step.responseFinalizeTileSwap) most = std::max(most, finish->bonusTiles.size());
    seconds += SWAP + Each(most, DEALT_BONUS_TILE);
  }
  for (const auto& [seat, update] : step.responseMatchPlayerUpdates) {
    if (update->bloodBathWinPrompt) seconds += BLOODBATH_WIN;
  }
  return TimeSpan::FromSeconds(seconds);
}

}  // namespace tilehaven::standin
