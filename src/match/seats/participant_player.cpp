/*
 * Locks and unlocks the tiles of the local player's hand, and ends the deal by shifting the row,
 * sorting it and shifting it back.
 */
#include "match/seats/participant_player.h"

#include "match/input/discard_advice.h"

namespace tilehaven::match {

using namespace engine;

DEFINE_CLASS(ParticipantPlayer, "ParticipantPlayer");

void ParticipantPlayer::OnCreate() {
  BindVariable(DiscardAdvice, "DiscardAdvice");
  Base::OnCreate();
}

void ParticipantPlayer::SetTilesSelectable(bool selectable) {
  for (const Handle<Tile>& tile : HandRow->TileList) tile->SetLocked(!selectable);
}

Routine ParticipantPlayer::DealTiles_Sort() {
  co_await Seconds(0.25);
  PlayClack();
  // The offset and the sort each return the time to wait, so the next step starts when that time
  // is over.
  co_await Seconds(ApplyLocalOffset(true, HandRow, 0.2f));
  co_await Seconds(HandRow->Sort(0.5f));
  co_await Seconds(ApplyLocalOffset(false, HandRow, 0.2f));
  DealTiles_Completed();
}

}  // namespace tilehaven::match
