// What a test may choose about a match. Whatever it leaves open is drawn from the server's seed.
#pragma once

#include <cstdint>
#include <optional>

#include "model/match/match_enums.h"
#include "standin/table/tiles.h"

namespace tilehaven::standin {

struct Deal {
  // The top of the wall; the other tiles follow, shuffled. East takes a whole hand, with a replacement straight after
  // each bonus tile, then South and then West. Every later draw comes from the top too.
  Tiles wall;
  // Of the shuffle and of the bots' whims.
  std::optional<uint64_t> seed;
  // The person's wind and, at a new table, seat.
  std::optional<model::Wind> wind;
  std::optional<int> seat;
};

}  // namespace tilehaven::standin
