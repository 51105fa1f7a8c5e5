// The tile table and the pool of table tiles. Tiles are never destroyed during a match: a reset frees them for reuse.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_singleton.h"
#include "match/tiles/tile.h"
#include "ui/pools/scene_object_pool.h"

namespace tilehaven::engine {
class Camera;
class Material;
class TextAsset;
}  // namespace tilehaven::engine

namespace tilehaven::match {

class TileManager final : public engine::SceneSingleton<TileManager> {
  DECLARE_CLASS(TileManager, engine::SceneSingleton<TileManager>);

  static constexpr int TILE_IDS = 85;
  static constexpr int NEXT_FREE_SLOT = -1;
  // Width, height and depth in table units.
  static constexpr engine::Vec3 TileSize{18, 28, 10};

  // Logs and throws for an id outside 0 to 84.
  static Shared<TileData> GetTileData(int tileID);
  // Empty when no tile has that suit.
  static Shared<TileData> GetTileDataWithSuit(std::string_view suit);
  static bool IsBonusTile(std::string_view suit);
  std::string PickRandomSuit() const;
  // Never the face-down tile.
  static int PickRandomTileID();

  // A free tile, in no row.
  Handle<Tile> SpawnTile();
  // At once in its place, wearing the backing of the row's owner.
  Handle<Tile> SpawnTile(Handle<TileRow> row, int tileID, int slot = NEXT_FREE_SLOT);
  static void MoveTile(Handle<TileRow> newRow, Handle<Tile> tile);
  void ResetAll();
  // Every tile jumps, and the camera shakes.
  void BangTable(engine::Vec3 impactPoint);

  // The camera for screen positions.
  static inline Handle<engine::Camera> Camera;

  Handle<engine::SceneObject> TileTemplate;
  Shared<engine::Material> TileMaterialNormal;
  Shared<engine::Material> TileMaterialGrey;
  Handle<engine::SceneObject> MeldTemplate;
  ui::SceneComponentPool<Tile> TilePool;
  std::vector<std::string> SuitList;

 private:
  void OnCreate() override;
  void LoadTileTable();

  Shared<engine::TextAsset> TileDataJson;
  std::vector<Shared<engine::Sprite>> SpriteList;
  std::array<Shared<TileData>, TILE_IDS> TileDataList;
};

}  // namespace tilehaven::match
