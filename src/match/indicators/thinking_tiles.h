// While it is enabled, a raised tile wanders along an opponent's hand, as if a finger ran over it.
#pragma once

#include "engine/scene/component.h"

namespace tilehaven::match {

class Tile;
class TileRow;

class ThinkingTiles final : public engine::Component {
  DECLARE_CLASS(ThinkingTiles, Component);

  // Pauses, and then goes on from a random place.
  void RandomStart();
  // Empty for an index outside the hand.
  Handle<Tile> GetTile(int id) const;

  Handle<TileRow> HandRow;
  int CurrentPosition = 0;
  int Direction = 1;
  int NextTileTimer = 0;  // In fixed steps.
  int TilesBeforeNextRandom = 0;

 private:
  void OnFirstRun() override;
  void OnEnable() override { RandomStart(); }
  void OnDisable() override { LowerCurrentTile(); }
  void OnFixedStep() override;

  int TileCount() const;
  void LowerCurrentTile();
};

}  // namespace tilehaven::match
