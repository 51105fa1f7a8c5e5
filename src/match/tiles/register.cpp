/*
 * Adds the tile component classes to the component registry that it is handed.
 */
#include "match/tiles/register.h"

#include "engine/registries.h"
#include "match/tiles/meld_row_group.h"
#include "match/tiles/tile_manager.h"

namespace tilehaven::match {

void RegisterTiles(engine::Registries& registries) {
  registries.components.Add<Tile, TileManager, TileRow, Meld, MeldRowGroup>();
}

}  // namespace tilehaven::match
