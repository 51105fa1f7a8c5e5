/*
 * Lays tiles out in a grid of slots that runs along Right and wraps along Forward. A tile's index
 * in TileList is its slot, so sorting changes only the list, and Collapse then flies the tiles to
 * where the list says they belong. Slot positions depend on the scale, spacing, directions and
 * column count, which must be up to date before tiles are sent anywhere. An overfull row shrinks
 * and gains columns, and Reset undoes that.
 */
#include "match/tiles/tile_row.h"

#include <algorithm>
#include <cmath>

#include "match/seats/participant.h"
#include "match/tiles/tile_list.h"
#include "match/tiles/tile_manager.h"
#include "services/sound/audio_system.h"

namespace tilehaven::match {

using namespace engine;

DEFINE_CLASS(TileRow, "TileRow", FIELD(MaxColumns), FIELD(FlipRightToLeft), FIELD(FlipRightToLeft_TileCount),
             FIELD(ScaleOnRowExceedCount), FIELD(ExceedRowScaleFactor), FIELD(MaxRescaleCount),
             FIELD(FlipForwardVector), FIELD(LeftOffset));

void TileRow::OnCreate() {
  // Noted before anything can shrink the row, because Reset returns to these values.
  initialScale = Owner().LocalScale();
  initialColumns = MaxColumns;
  InitSpacing();
  if (Owner().Parent()) OwnerParticipant = Owner().FindInParents<Participant>();
}

void TileRow::InitSpacing() {
  SceneObject& row = Owner();
  SetSpacing();
  Right = row.Right();
  // The sum points away from the row's reader whether its tiles stand or lie.
  const Vec3 away = Normalized((row.Up() + row.Forward()) * Vec3(1, 0, 1));
  Forward = FlipForwardVector ? away : -away;
  if (FlipRightToLeft) {
    // The slots then start at the far end and run back. For 14 tiles at scale 1 that end is 18 *
    // 14 = 252 units along.
    const float length = TileManager::TileSize.x * row.LocalScale().x * static_cast<float>(FlipRightToLeft_TileCount);
    row.SetPosition(row.Position() + Right * length);
    Right = -Right;
  }
}

void TileRow::SetSpacing() {
  // Width sets the step between columns and height the step between lines. At scale 1 these are 18
  // and 26.6, so lines sit slightly closer than a tile's full height.
  TileSpacingDistance = Vec2(TileManager::TileSize * Owner().WorldScale()) * Vec2(1, 0.95f);
}

void TileRow::Reset() {
  LeftOffset = 0;
  StopAllRoutines();
  // The list is emptied here because a tile's own Reset leaves it alone.
  for (const Handle<Tile>& tile : std::exchange(TileList, {})) tile->Reset();
  // Catches tiles that still hang under the row without being listed.
  for (const Handle<Tile>& stray : Owner().FindAllInChildren<Tile>()) stray->Reset();
  Owner().DetachChildren();

  // A row that has never been active has not noted its first size yet, and still has it.
  if (!WasCreated()) return;
  Owner().SetLocalScale(initialScale);
  rescaleCount = 0;
  MaxColumns = initialColumns;
  // Reads the world scale, so it has to follow the restored size.
  SetSpacing();
}

Vec3 TileRow::GetPosition(int positionid) const {
  const bool wraps = MaxColumns > 0;
  const Vec2 slot = wraps ? Vec2(positionid % MaxColumns, positionid / MaxColumns) : Vec2(positionid, 0);
  const Vec2 distance = slot * TileSpacingDistance;
  return Owner().Position() + Right * (LeftOffset + distance.x) + Forward * distance.y;
}

Vec3 TileRow::GetTilePosition(int tileID) const {
  // An id that is not in the row gives the slot just past the last tile.
  return GetPosition(static_cast<int>(std::ranges::find(TileList, tileID, &Tile::TileID) - TileList.begin()));
}

// The qualifier is needed because the member TileList hides the class of that name.
std::vector<int> TileRow::GetTileListIDs() const { return match::TileList::ToTileIDList(TileList); }

Handle<Tile> TileRow::FindTile(const model::Tile& tile) const { return match::TileList::Find(TileList, tile.tileID); }

void TileRow::ApplyOrientation(Handle<Tile> tile) const {
  tile->Owner().SetRotation(Owner().Rotation());
  tile->Owner().SetLocalScale(Vec3(1));
}

bool TileRow::ScaleTiles() {
  if (MaxColumns <= 0 || rescaleCount >= MaxRescaleCount) return false;
  const auto columns = static_cast<float>(MaxColumns);
  // With 6 columns and a limit of 3, 18 tiles still fit and the 19th triggers the shrink.
  if (static_cast<float>(Count()) / columns <= static_cast<float>(ScaleOnRowExceedCount)) return false;

  Owner().SetLocalScale(Owner().LocalScale() * ExceedRowScaleFactor);
  // Smaller tiles leave room for more columns: 6 at a factor of 0.75 become 8. Both changes must
  // precede InitSpacing and Collapse, which build on them.
  MaxColumns = TruncateToInt(columns / ExceedRowScaleFactor);
  InitSpacing();
  Collapse(Ease::Linear, 0.25f);
  ++rescaleCount;
  return true;
}

bool TileRow::Collapse(Ease ease, float duration) {
  bool moved = false;
  for (int i = 0; i < Count(); ++i) {
    const Vec3 slot = GetPosition(i);
    // Tiles that are practically in place are left alone and do not count as moved.
    if (glm::distance(TileList[i]->Owner().Position(), slot) < 0.1f) continue;
    TileList[i]->Animate_FlyTo(slot, duration, ease);
    moved = true;
  }
  return moved;
}

void TileRow::SetLeftOffset(float leftoffset) {
  LeftOffset = leftoffset;
  Collapse(Ease::OutBounce, 1);
}

void TileRow::SortList() {
  std::ranges::stable_sort(TileList, [](const Handle<Tile>& a, const Handle<Tile>& b) { return a->CompareTo(*b) < 0; });
  // The slots of a flipped row run the other way, so reversing the list keeps the tiles ascending
  // in the row's original direction.
  if (FlipRightToLeft) std::ranges::reverse(TileList);
}

// Returns at once while the tiles are still flying; the result tells how long that takes.
float TileRow::Sort(float duration) {
  SortList();
  Collapse(Ease::InOutQuad, duration);
  return duration;
}

void TileRow::SortAfterDiscard() {
  if (TileList.empty()) return;
  // New tiles join at the end, so the newest must be noted before sorting moves it.
  const Handle<Tile> newest = TileList.back();
  SortList();

  const Vec3 lift = UP * TileManager::TileSize.y * 1.5f;
  for (int i = 0; i < Count(); ++i) {
    const Handle<Tile>& tile = TileList[i];
    const Vec3 slot = GetPosition(i);
    // If the newest tile sorts to the end, it needs no trip over the others and moves as they do.
    if (tile != newest || i == Count() - 1) {
      tile->Animate_FlyTo(slot, 1, Ease::OutBounce);
      continue;
    }
    // Up by 42 units, across, then down into the gap. This takes 0.9 in all, just less than the 1
    // that the other tiles need to make room.
    Sequence()
        .Append(tile->Animate_FlyTo(tile->Owner().Position() + lift, 0.2f, Ease::InQuad))
        .Append(tile->Animate_FlyTo(slot + lift, 0.5f, Ease::InQuad))
        .Append(tile->Animate_FlyTo(slot, 0.2f, Ease::InQuad));
    services::AudioSystem::PlaySound("Clack", 1, 0.7f);
  }
}

}  // namespace tilehaven::match
