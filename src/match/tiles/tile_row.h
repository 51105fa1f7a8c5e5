// Lays out a list of tiles: slot 0 at the row's origin, the next ones along `Right`, further lines along `Forward`.
// Tiles join and leave through Tile::SetParent, which edits `TileList`: walk over a copy when you move them.
#pragma once

#include <vector>

#include "match/tiles/tile.h"

namespace tilehaven::match {

class TileRow : public engine::Component {
  DECLARE_CLASS(TileRow, engine::Component);

  static constexpr int UNLIMITED = -1;

  void InitSpacing();
  void SetSpacing();
  // Empties it and gives its tiles back to the pool.
  void Reset();

  int Count() const { return static_cast<int>(TileList.size()); }
  // In the world. Slots past the last tile are valid.
  virtual engine::Vec3 GetPosition(int positionid) const;
  engine::Vec3 GetEmptyPosition() const { return GetPosition(Count()); }
  // The empty position for an id that is not listed.
  engine::Vec3 GetTilePosition(int tileID) const;
  std::vector<int> GetTileListIDs() const;
  Handle<Tile> FindTile(const model::Tile& tile) const;

  void ApplyOrientation(Handle<Tile> tile) const;
  // Shrinks a row that has outgrown its limit, and tells whether it did.
  bool ScaleTiles();
  // Flies every tile to its slot, and tells whether any had to move.
  bool Collapse(engine::Ease ease, float duration);
  virtual void SetLeftOffset(float leftoffset);
  // Gives the duration back.
  float Sort(float duration);
  // Lifts the last tile over the others into its place.
  void SortAfterDiscard();

  int MaxColumns = UNLIMITED;
  engine::Vec2 TileSpacingDistance{0};
  engine::Vec3 Right{0};
  engine::Vec3 Forward{0};
  Tiles TileList;
  Handle<Participant> OwnerParticipant;
  bool FlipRightToLeft = false;
  float LeftOffset = -100;

 protected:
  void OnCreate() override;

 private:
  void SortList();

  int FlipRightToLeft_TileCount = 14;
  int ScaleOnRowExceedCount = -1;  // In lines.
  float ExceedRowScaleFactor = 0.7f;
  int MaxRescaleCount = -1;
  bool FlipForwardVector = false;

  int rescaleCount = 0;
  int initialColumns = UNLIMITED;
  engine::Vec3 initialScale{1};
};

}  // namespace tilehaven::match
