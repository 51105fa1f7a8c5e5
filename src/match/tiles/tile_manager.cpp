/*
 * Loads the tile table once at creation, then hands out pooled tiles and places them in rows.
 * Lookups by id or suit are static and go through the scene's instance, so they need a TileManager
 * that has already loaded. Spawning and moving share Join, which lists the tile in its row and
 * works out where it belongs; the caller then either sets that position at once or flies the tile
 * there. The pool also serves as the list of tiles for a general reset or a bang on the table.
 */
#include "match/tiles/tile_manager.h"

#include <algorithm>

#include "base/run_state_fwd.h"
#include "engine/content/text_asset.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/tween/pose_tweens.h"
#include "match/seats/participant.h"
#include "model/codec/json_util.h"
#include "platform/random.h"
#include "ui/scene/vidazedi.h"

namespace tilehaven::match {

using namespace engine;

namespace {

constexpr int PREPARED_TILES = 20;
// The strength of a bang grows without limit toward its point of impact.
constexpr float NEAREST_TO_IMPACT = 5;

// Guards the indexing of TileDataList, which has exactly TILE_IDS entries.
bool IsTileID(int id) { return id >= 0 && id < TileManager::TILE_IDS; }

// Puts the tile in the row, and gives the slot's position or, if the row shrank, the tile's new one.
Vec3 Join(const Handle<TileRow>& row, const Handle<Tile>& tile, int slot) {
  // The free place is read before the tile joins, while it is still the one meant for this tile.
  Vec3 target = slot == TileManager::NEXT_FREE_SLOT ? row->GetEmptyPosition() : row->GetPosition(slot);
  // The callback captures `target` by reference, so it must run before Join returns.
  tile->SetParent(row, {NO_OWNER, [&] {
                          // The shrink has sent it flying from wherever it was.
                          KillTweens(tile->Owner());
                          // After a shrink the first target is stale, since scale, spacing and
                          // columns have changed. The tile joined at the end, so its place is the
                          // last one.
                          target = row->GetPosition(row->Count() - 1);
                        }});
  row->ApplyOrientation(tile);
  return target;
}

}  // namespace

DEFINE_CLASS(TileManager, "TileManager", FIELD(TileTemplate), FIELD(TileMaterialNormal), FIELD(TileMaterialGrey),
             FIELD(MeldTemplate), FIELD(TileDataJson), FIELD(SpriteList));

void TileManager::OnCreate() {
  Base::OnCreate();
  LoadTileTable();
  TilePool = ui::SceneComponentPool<Tile>(TileTemplate, PREPARED_TILES, Owner());
  Camera = engine::Camera::Main();
}

void TileManager::LoadTileTable() {
  OrderedMap<std::string, Shared<Sprite>> sprites;
  for (const Shared<Sprite>& sprite : SpriteList) {
    // Rows refer to faces by name alone, so a second sprite with the same name would silently
    // replace the first.
    if (sprites.Find(sprite->Name())) throw Error("two tile faces are named " + sprite->Name());
    sprites[sprite->Name()] = sprite;
  }

  const auto table = model::JsonUtil::FromJson<TileDataLookup>(TileDataJson->Text());
  int place = 0;
  for (const Shared<TileData>& row : table->TileLookup) {
    const Shared<Sprite>* face = sprites.Find(row->SpriteName);
    if (!face) throw Error("no tile face is named " + row->SpriteName);
    // Must come before the row is stored below, where the id is used as an array index.
    if (!IsTileID(row->TileID)) throw Error(Format("the tile table has the id {0}", row->TileID));

    // Counts rows rather than ids: the third row gets 2 even if its TileID is 40.
    row->ID = place++;
    row->Suit = row->TileSuit;
    row->Rank = row->TileNum;
    // Suit FLOWER with number 3 becomes "FLOWER3".
    row->SuitRank = row->TileSuit + ToText(row->TileNum);
    row->SpriteFrame = *face;
    row->IsBonusTile = IsBonusTile(row->Suit);
    row->IsJoker = row->Suit == "JOKER";
    TileDataList[row->TileID] = row;
    // Each suit is listed once, in order of first appearance, however many rows share it.
    if (std::ranges::find(SuitList, row->Suit) == SuitList.end()) SuitList.push_back(row->Suit);
  }
}

Shared<TileData> TileManager::GetTileData(int tileID) {
  if (!IsTileID(tileID)) {
    log::Error("OBOE ERROR");
    throw Error(Format("no tile has the id {0}", tileID));
  }
  return Instance()->TileDataList[tileID];
}

Shared<TileData> TileManager::GetTileDataWithSuit(std::string_view suit) {
  // Goes by ascending id and gives the first row of the suit. Ids that the table lacks have empty
  // entries, which are skipped.
  for (const Shared<TileData>& row : Instance()->TileDataList) {
    if (row && row->TileSuit == suit) return row;
  }
  return nullptr;
}

bool TileManager::IsBonusTile(std::string_view suit) {
  return suit == "FLOWER" || suit == "HEAD" || suit == "SEASON" || suit == "ANIMAL";
}

std::string TileManager::PickRandomSuit() const { return ui::Vidazedi::PickRandomFromList(SuitList); }

int TileManager::PickRandomTileID() { return Use<platform::Random>().Int(1, TILE_IDS); }

Handle<Tile> TileManager::SpawnTile() {
  // The pool grows only when no tile in it is free.
  const auto free = std::ranges::find_if(TilePool, [](const Handle<Tile>& tile) { return tile && !tile->Spawned; });
  const Handle<Tile> tile = free != TilePool.end() ? *free : TilePool.Instantiate();
  // Reset hands the tile back to the pool, so it has to come before the tile is activated and
  // marked as spawned.
  tile->Reset();
  tile->Owner().SetActive(true);
  tile->Spawned = true;
  return tile;
}

Handle<Tile> TileManager::SpawnTile(Handle<TileRow> row, int tileID, int slot) {
  // A bad id or seat fails here, before a faceless tile is on the table.
  GetTileData(tileID);
  const Shared<model::MatchPlayer> player = row->OwnerParticipant->FindMatchPlayer();

  const Handle<Tile> tile = SpawnTile();
  tile->SetTileID(tileID, player);
  // Join also sets rotation and scale, so the shadow is updated only once the whole pose is final.
  tile->Owner().SetPosition(Join(row, tile, slot));
  tile->UpdateShadow();
  return tile;
}

void TileManager::MoveTile(Handle<TileRow> newRow, Handle<Tile> tile) {
  tile->Animate_FlyTo(Join(newRow, tile, NEXT_FREE_SLOT), 0.5f, Ease::InQuad);
}

void TileManager::ResetAll() {
  for (const Handle<Tile>& tile : TilePool) {
    if (tile) tile->Reset();
  }
}

void TileManager::BangTable(Vec3 impactPoint) {
  for (const Handle<Tile>& tile : TilePool) {
    if (!tile || !tile->Owner().IsActive()) continue;
    // The delay grows with distance, so the jump spreads outward from the impact. At distance 5 or
    // less, slowness is 1.5 to 2 and the height is 54.5 to 56 plus the tile's own y. At 100,
    // slowness is 0.55 to 1.05 and the height only about 4 to 6 plus y.
    const float distance = std::max(glm::distance(tile->Owner().Position(), impactPoint), NEAREST_TO_IMPACT);
    const float slowness = 5 / distance + Use<platform::Random>().Float(0.5f, 1);
    tile->Hop(distance / 1600, 250 / distance + 3 * slowness + tile->Owner().LocalPosition().y, slowness);
  }
  ShakeRotation(engine::Camera::Main()->Owner(), 0.35f, 0.15f, 15, 90);
}

}  // namespace tilehaven::match
