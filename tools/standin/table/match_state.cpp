/*
 * Answers small questions about the match's state, such as a seat's bonus fan and who comes after
 * whom, without changing anything.
 */
#include "standin/table/match_state.h"

#include <algorithm>

namespace tilehaven::standin {

bool Offer::IsWin() const {
  return meld.kind == MeldKind::WIN || meld.kind == MeldKind::SELFWIN || meld.kind == MeldKind::ROBKONGWIN;
}

bool Offer::IsNotice() const {
  return meld.kind == MeldKind::INSUFFICIENTFAN || meld.kind == MeldKind::SELFINSUFFICIENTFAN;
}

// The client counts the same way while it lays the tiles out.
int Seat::BonusFan() const {
  int fan = 0;
  for (const TileId tile : bonus) {
    const bool ofAWind = SuitOf(tile) == Suit::FLOWER || SuitOf(tile) == Suit::SEASON;
    // A discarded joker lies among the bonus tiles too and counts one, as an animal does. With
    // wind value 0, flowers 1 to 4 give three fan: one each for 1 and 4, and one more for the set.
    fan += !ofAWind || NumberOf(tile) == 4 || NumberOf(tile) == static_cast<int>(wind) + 1;
    fan += IsBonus(tile) && NumberOf(tile) == 4 && OfSuit(bonus, SuitOf(tile)).size() == 4;
  }
  return fan;
}

std::vector<int> MatchState::Others(int seat) const {
  std::vector<int> others;
  for (int distance = 1; distance < SEATS; ++distance) {
    const int other = (seat + distance) % SEATS;
    if (!seats.at(other).resigned) others.push_back(other);
  }
  return others;
}

std::optional<TileId> MatchState::NextHandTile() const {
  const auto found = std::ranges::find_if_not(wall, IsBonus);
  return found == wall.end() ? std::nullopt : std::optional(*found);
}

}  // namespace tilehaven::standin
