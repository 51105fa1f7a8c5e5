/*
 * Keeps a seat's melds in line with its hand. New melds copy the hand's layout and start at
 * DividerPosition, which ArrangeMelds works out again from the list before it moves the hand up to
 * it.
 */
#include "match/tiles/meld_row_group.h"

#include <algorithm>

#include "match/seats/participant.h"
#include "match/tiles/tile_manager.h"

namespace tilehaven::match {

using namespace engine;

DEFINE_CLASS(MeldRowGroup, "MeldRowGroup");

void MeldRowGroup::OnCreate() {
  OwnerParticipant = Owner().FindInParents<Participant>();
  for (const Handle<SceneObject>& placeholder : Owner().Children()) placeholder->Destroy();
}

void MeldRowGroup::OnFirstRun() {
  const Vec3 hand = OwnerParticipant->HandRow->Owner().Position();
  // Only the height differs from the hand: with the hand at (1, 2, 3) and the group at height 5,
  // the offset is (0, 3, 0) and the group moves to (1, 5, 3).
  OffsetFromHandRow = UP * (Owner().Position().y - hand.y);
  Owner().SetPosition(hand + OffsetFromHandRow);
}

void MeldRowGroup::Reset() {
  DividerPosition = 0;
  // The list is emptied before the melds are torn down, so it never holds a destroyed one.
  for (const Handle<Meld>& meld : std::exchange(MeldList, {})) {
    meld->Reset();
    meld->Owner().Destroy();
  }
}

Handle<Meld> MeldRowGroup::SpawnMeld(int meldID) {
  const Handle<SceneObject> object =
      TileManager::Instance()->MeldTemplate->Copy(nullptr, Owner().Position(), Owner().Rotation());
  const Handle<Meld> meld = MeldList.emplace_back(object->Get<Meld>());
  const TileRow& hand = *OwnerParticipant->HandRow;
  object->SetLocalScale(hand.Owner().LocalScale());
  meld->MeldID = meldID;
  meld->Right = hand.Right;
  meld->FlipRightToLeft = hand.FlipRightToLeft;
  meld->TileSpacingDistance = hand.TileSpacingDistance;
  // Comes after the direction and spacing, from which it works out the meld's centre.
  meld->SetLeftOffset(DividerPosition);
  object->SetParent(Owner());
  meld->OwnerParticipant = OwnerParticipant;
  return meld;
}

Handle<Meld> MeldRowGroup::FindMeldByID(int id) const {
  const auto found = std::ranges::find(MeldList, id, &Meld::MeldID);
  return found == MeldList.end() ? nullptr : *found;
}

Handle<Tile> MeldRowGroup::FindTile(const model::Tile& st) const {
  for (const Handle<Meld>& meld : MeldList) {
    if (const Handle<Tile> tile = meld->FindTile(st)) return tile;
  }
  return nullptr;
}

Routine MeldRowGroup::ArrangeMelds() {
  // Starts over from zero, so earlier increments don't pile up. With a spacing of 10, two melds
  // start at 0 and 32, and the hand at 64.
  DividerPosition = 0;
  for (const Handle<Meld>& meld : MeldList) {
    meld->SetLeftOffset(DividerPosition);
    DividerPosition += meld->CalculateWidth() + DistanceBtwMelds;
  }

  const Handle<TileRow> hand = OwnerParticipant->HandRow;
  Participant::ApplyUniformLocalOffset(true, hand, 0.025f, -1.5f);
  co_await Seconds(0.05);
  hand->SetLeftOffset(DividerPosition);
  co_await Seconds(1);
  // Undoes the offset applied above, once the hand has had a second to move.
  Participant::ApplyUniformLocalOffset(false, hand, 0.025f, 0);
}

}  // namespace tilehaven::match
