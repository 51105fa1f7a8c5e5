/*
 * Draws tile faces on panels. The ways to set a face differ in where they find the sprite: the
 * tile manager, the tile table in the catalog, or a tile in the scene. Fill uses the overload for
 * model tiles, which goes on to the one for ids.
 */
#include "match/hud/ui_tile.h"

#include "base/run_state_fwd.h"
#include "engine/canvas/image.h"
#include "engine/content/catalog.h"
#include "engine/content/text_asset.h"
#include "engine/render/sprite_renderer.h"
#include "match/tiles/tile_manager.h"
#include "model/codec/json_util.h"
#include "model/match/tile.h"

namespace tilehaven::match {

using match::TileManager;

DEFINE_CLASS(UITile, "UITile", FIELD(TileFace));

void UITile::Fill(const engine::SceneObject& slots, const model::TileList& tiles) {
  for (int i = 0; i < slots.ChildCount(); ++i) {
    engine::SceneObject& slot = slots.ChildAt(i);
    // With 3 tiles and 5 slots, slots 0 to 2 show and slots 3 and 4 hide. Tiles beyond the last
    // slot are not drawn.
    slot.SetActive(i < std::ssize(tiles));
    if (slot.IsActive()) slot.Get<UITile>()->SetTile(tiles[i]);
  }
}

namespace {

// Menus have no tile manager, so they read the face from the tile table themselves.
Shared<engine::Sprite> FaceFromTable(int tileID) {
  engine::Catalog& catalog = PerRun<engine::Catalog>();
  // The table is parsed anew at each call, and the first row with the id wins.
  const auto table =
      model::JsonUtil::FromJson<match::TileDataLookup>(catalog.LoadNow<engine::TextAsset>("table/tile_table")->Text());
  for (const Shared<match::TileData>& row : table->TileLookup) {
    if (row && row->TileID == tileID) return catalog.LoadNow<engine::Sprite>("art/tiles/" + row->SpriteName);
  }
  throw Error(Format("no tile has the id {0}", tileID));
}

}  // namespace

void UITile::SetTile(int tileID) {
  TileFace->SetSprite(TileManager::KnownInstance() ? TileManager::GetTileData(tileID)->SpriteFrame
                                                   : FaceFromTable(tileID));
}

void UITile::SetTile(const Shared<model::Tile>& tile) { SetTile(tile->tileID); }

void UITile::SetTile(const Handle<match::Tile>& tile) {
  if (tile) TileFace->SetSprite(tile->Face->GetSprite());
}

void UITile::SetTileSuit(const std::string& tileSuit) {
  if (const auto row = TileManager::GetTileDataWithSuit(tileSuit)) TileFace->SetSprite(row->SpriteFrame);
}

}  // namespace tilehaven::match
