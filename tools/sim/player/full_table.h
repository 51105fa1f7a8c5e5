// Lays out more tiles than any match can, for pictures and measurements of the table.
#pragma once

namespace tilehaven::match {
class Participant;
}

namespace tilehaven::sim {

struct SeatLoad {
  int kongs = 0;  // The last one is concealed. The hand holds the rest of 14 tiles.
  int discards = 18;
  int bonusTiles = 12;
  int winningTiles = 0;
};

// Replaces whatever the seat has. The tiles need a second to settle.
void FillSeat(match::Participant& seat, const SeatLoad& load = {});

}  // namespace tilehaven::sim
