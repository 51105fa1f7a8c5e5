/*
 * Draws tile faces in the interface, taking the sprite from the tile data by id or suit, or from a
 * tile on the table.
 */
#include "match_screens/hud/ui_tile.h"

#include "engine/canvas/image.h"
#include "engine/render/sprite_renderer.h"
#include "match/tiles/tile_manager.h"
#include "model/match/tile.h"

namespace tilehaven::match_screens {

using match::TileManager;

DEFINE_CLASS(UITile, "UITile", FIELD(TileFace));

// Slots beyond the last tile are hidden: 13 tiles in 14 slots hide the last. Tiles beyond the last
// slot are not shown.
void UITile::Fill(const engine::SceneObject& slots, const model::TileList& tiles) {
  for (int i = 0; i < slots.ChildCount(); ++i) {
    engine::SceneObject& slot = slots.ChildAt(i);
    slot.SetActive(i < std::ssize(tiles));
    if (slot.IsActive()) slot.Get<UITile>()->SetTile(tiles[i]);
  }
}

void UITile::SetTile(int tileID) { TileFace->SetSprite(TileManager::GetTileData(tileID)->SpriteFrame); }

void UITile::SetTile(const Shared<model::Tile>& tile) { SetTile(tile->tileID); }

// Without a tile, the face stays as it was.
void UITile::SetTile(const Handle<match::Tile>& tile) {
  if (tile) TileFace->SetSprite(tile->Face->GetSprite());
}

// A suit with no data also leaves the face alone.
void UITile::SetTileSuit(const std::string& tileSuit) {
  if (const auto row = TileManager::GetTileDataWithSuit(tileSuit)) TileFace->SetSprite(row->SpriteFrame);
}

}  // namespace tilehaven::match_screens
