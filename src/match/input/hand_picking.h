// Which tile of the local hand the pointer means.
#pragma once

#include "base/handle.h"
#include "engine/math.h"

namespace tilehaven::match {

class Tile;
class TileRow;

// From 0 to 1 across the screen, from its bottom left corner.
engine::Vec2 NormalizedPointer();
// Empty at a table without seats, as in the cosmetics preview.
Handle<TileRow> LocalHand();
// The visible hand tile that is nearest sideways, or empty when none is within reach.
Handle<Tile> FindNearestTileToMouse();

}  // namespace tilehaven::match
