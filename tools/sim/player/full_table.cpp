/*
 * Lays out one seat row by row; the melds come first, since their widths decide where the hand
 * begins.
 */
#include "sim/player/full_table.h"

#include "match/seats/participant.h"
#include "match/tiles/tile_manager.h"

namespace tilehaven::sim {

using namespace match;

namespace {

// Ids from `first` to `last` in strides, and round again.
void Spawn(const Handle<TileRow>& row, int count, int first, int last, int stride = 1) {
  // The step wraps within the range: from 5 to 68 by 7, the tenth id is 68 and the eleventh 5 + 70
  // % 64 = 11.
  for (int i = 0; i < count; ++i) TileManager::Instance()->SpawnTile(row, first + i * stride % (last - first + 1));
}

}  // namespace

void FillSeat(Participant& seat, const SeatLoad& load) {
  seat.Reset();
  for (int i = 0; i < load.kongs; ++i) {
    const Handle<Meld> kong = seat.MeldRowGroup->SpawnMeld(i);
    Spawn(kong, 4, 25 + 12 * i, 68);
    kong->ReconstructKongMeldInstantly(i == load.kongs - 1);
    seat.MeldRowGroup->DividerPosition_Increment(kong->CalculateWidth() + MeldRowGroup::DistanceBtwMelds);
  }

  const bool faceUp = seat.IsPlayer();
  seat.HandRow->SetLeftOffset(seat.MeldRowGroup->DividerPosition);
  // A kong stands for three of the 14: four leave one tile here and one below. Face down, the
  // range is 0 to 0, so each id is 0.
  Spawn(seat.HandRow, 13 - 3 * load.kongs, faceUp ? 1 : 0, faceUp ? 68 : 0, 5);
  TileManager::Instance()->SpawnTile(seat.HandRow, faceUp ? 57 : 0, seat.HandRow->Count() + 1);

  Spawn(seat.DiscardRow, load.discards, 5, 68, 7 + 2 * seat.ClientSeat);
  Spawn(seat.BonusRow, load.bonusTiles, 69, 84);
  Spawn(seat.Get<TileRow>("HuDiscard"), load.winningTiles, 9, 20);
}

}  // namespace tilehaven::sim
