// Finds four sets and a pair in a hand, with jokers standing for anything, and counts the fan.
#pragma once

#include <optional>
#include <vector>

#include "standin/table/match_state.h"

namespace tilehaven::standin {

struct Win {
  std::vector<LaidTile> tiles;  // Set after set, with the pair last.
  OrderedMap<std::string, int32_t> combos;
  int fan = 0;
};

// The arrangement with the most fan, if `hand` completes the seat's melds. Its last tile is the winning one.
// `luck` holds the combinations that come from how that tile was got.
std::optional<Win> BestWin(const Seat& seat, const Tiles& hand, const std::vector<model::ComboType>& luck = {});

// For a seat that is to discard: which discards leave it one tile from a win, and on what.
Hints FindHints(const MatchState& state, int seat);

}  // namespace tilehaven::standin
