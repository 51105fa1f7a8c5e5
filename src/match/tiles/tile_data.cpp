/*
 * Registers the fields read from the table's text; TileManager::LoadTileTable fills in the others.
 */
#include "match/tiles/tile_data.h"

#include "base/fields.h"

namespace tilehaven::match {

DEFINE_CLASS(TileData, "TileData", FIELD(TileID), FIELD(TileSuit), FIELD(TileNum), FIELD(SpriteName));
DEFINE_CLASS(TileDataLookup, "TileDataLookup", FIELD(TileLookup));

}  // namespace tilehaven::match
