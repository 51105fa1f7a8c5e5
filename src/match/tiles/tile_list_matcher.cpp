/*
 * Keeps one slot for each expected server tile and fills the open ones with table tiles. The Fill
 * methods work only on slots that are still empty, so they can be called one after another, each
 * taking the tiles that the last one left over. A filled slot is never overwritten until
 * SetExpectedTiles starts afresh. Verify then checks the whole result.
 */
#include "match/tiles/tile_list_matcher.h"

#include "base/log.h"
#include "match/tiles/tile_list.h"
#include "match/tiles/tile_row.h"
#include "ui/scene/vidazedi.h"

namespace tilehaven::match {

void MatchingTileSlot::SetExpected(Shared<model::Tile> st) {
  ServerTile = std::move(st);
  // A new expectation empties the slot, which makes it count as unmatched again.
  SetToTile(nullptr, IncomingTileSource::AlreadyInMeld);
}

void MatchingTileSlot::SetToTile(Handle<Tile> tile, IncomingTileSource source) {
  ClientTile = tile;
  Source = source;
}

void TileListMatcher::SetExpectedTiles(const model::TileList& expectedlist) {
  MatchedTiles.clear();
  for (const Shared<model::Tile>& expected : expectedlist) {
    const auto slot = MakeShared<MatchingTileSlot>();
    slot->ID = static_cast<int>(MatchedTiles.size());
    slot->SetExpected(expected);
    MatchedTiles.push_back(slot);
  }
}

MatchingTileSlots TileListMatcher::UnmatchedSlots() const {
  // Only the pointers are copied. A slot filled through this list is therefore filled in
  // MatchedTiles too, and callers can fill slots while they loop over it.
  MatchingTileSlots slots = MatchedTiles;
  std::erase_if(slots, [](const Shared<MatchingTileSlot>& slot) { return slot->AlreadyMatched(); });
  return slots;
}

Shared<MatchingTileSlot> TileListMatcher::Fill_BySingleTile(Handle<Tile> tile, IncomingTileSource tileSource) {
  // Takes the earliest open slot in meld order that the tile matches.
  for (const Shared<MatchingTileSlot>& slot : UnmatchedSlots()) {
    if (!slot->CheckIsMatch(*tile)) continue;
    slot->SetToTile(tile, tileSource);
    return slot;
  }
  return nullptr;
}

Tiles TileListMatcher::Fill_ByMatching(Tiles tiles, IncomingTileSource tilesource) {
  for (const Shared<MatchingTileSlot>& slot : UnmatchedSlots()) {
    const Handle<Tile> tile = TileList::Find(tiles, slot->ServerTile->tileID);
    if (!tile) continue;
    slot->SetToTile(tile, tilesource);
    // A used tile leaves the list, so two slots that expect the same id need two separate tiles.
    std::erase(tiles, tile);
  }
  return tiles;
}

Tiles TileListMatcher::Fill_ByRandom(Tiles tiles, IncomingTileSource tilesource, int ignoreTileID) {
  for (const Shared<MatchingTileSlot>& slot : UnmatchedSlots()) {
    const int id = slot->ServerTile->tileID;
    // Slots with this id stay open for another source; 0 ignores nothing.
    if (ignoreTileID > 0 && id == ignoreTileID) continue;
    const Handle<Tile> tile = ui::Vidazedi::PickRandomFromList(tiles);
    // An empty pick ends the filling, and the remaining slots stay open.
    if (!tile) break;
    // No player is passed, so only the tile's identity is set here and not an owner's backing.
    tile->SetTileID(id);
    slot->SetToTile(tile, tilesource);
    std::erase(tiles, tile);
  }
  return tiles;
}

Tiles TileListMatcher::Fill_ByRobKong(const TileRow& RobKong_Meld, const model::Tile& RobKong_Tile) {
  if (RobKong_Meld.Count() < 4) {
    log::Error("ROBKONG: Less than 4 tiles in enemy meld");
  } else if (const Handle<Tile> robbed = RobKong_Meld.FindTile(RobKong_Tile)) {
    // The robbed tile goes into whatever slot is still open without a check of its id, so the
    // other slots have to be filled first.
    for (const Shared<MatchingTileSlot>& slot : UnmatchedSlots()) {
      slot->SetToTile(robbed, IncomingTileSource::FromRobKong);
    }
  } else {
    log::Error("ROBKONG: Last tile is null");
  }
  // The caller offers no tiles here, so none are left over, whether or not the robbing worked.
  return {};
}

bool TileListMatcher::Verify() const {
  for (const Shared<MatchingTileSlot>& slot : MatchedTiles) {
    const Handle<Tile>& tile = slot->ClientTile;
    // An empty slot fails just as a wrong tile does.
    if (tile && slot->CheckIsMatch(*tile)) continue;
    log::Error("TILE MATCHER FAILED!! ---- s|c: {0} | {1}", slot->ServerTile->ToString(), tile ? tile->ToString() : "");
    return false;
  }
  return true;
}

model::TileList TileListMatcher::GetUnmatchedServerTiles() const {
  model::TileList missing;
  for (const Shared<MatchingTileSlot>& slot : UnmatchedSlots()) missing.push_back(slot->ServerTile);
  return missing;
}

}  // namespace tilehaven::match
