/*
 * Converts lists of table tiles, server tiles and plain ids into one another's terms, so that they
 * can be searched, printed and compared. The shared templates take a function that picks the id or
 * text out of an element, which lets one body serve each kind of list. Verification reduces both
 * sides to sorted ids and compares those.
 */
#include "match/tiles/tile_list.h"

#include <algorithm>

#include "match/tiles/tile_manager.h"

namespace tilehaven::match {
namespace {

// The result is sized beforehand because transform writes through its iterator and does not grow
// the vector. `idOf` may be a member function or a data member.
std::vector<int> IdsOf(const auto& tiles, auto idOf) {
  std::vector<int> ids(tiles.size());
  std::ranges::transform(tiles, ids.begin(), idOf);
  return ids;
}

std::string Print(const auto& tiles, auto textOf) {
  std::string text;
  for (const auto& tile : tiles) text += textOf(tile) + " ";
  return text;
}

std::vector<int> Sorted(std::vector<int> ids) {
  std::ranges::sort(ids);
  return ids;
}

}  // namespace

// The first match wins when an id occurs twice, and an empty handle means that there is none.
Handle<Tile> TileList::Find(const Tiles& tiles, int tileID) {
  const auto found = std::ranges::find(tiles, tileID, &Tile::TileID);
  return found == tiles.end() ? nullptr : *found;
}

bool TileList::ContainsTile(const Tile& tile, const model::TileList& serverTiles) {
  return std::ranges::any_of(serverTiles, [&](const Shared<model::Tile>& other) { return tile.IsEqual(*other); });
}

bool TileList::ContainsTile(const model::Tile& serverTile, const Tiles& tiles) {
  return static_cast<bool>(Find(tiles, serverTile.tileID));
}

std::vector<int> TileList::ToTileIDList(const Tiles& tiles) { return IdsOf(tiles, &Tile::TileID); }

std::vector<int> TileList::ToTileIDList(const model::TileList& serverTiles) {
  return IdsOf(serverTiles, &model::Tile::tileID);
}

std::string TileList::PrintToString(const model::TileList& serverTiles) {
  return Print(serverTiles, [](const Shared<model::Tile>& tile) { return tile->ToString(); });
}

std::string TileList::PrintToString(const Tiles& tiles) {
  // An empty handle prints as the blank alone, so gaps in a list show up as double blanks.
  return Print(tiles, [](const Handle<Tile>& tile) { return tile ? tile->ToString() : ""; });
}

std::string TileList::PrintToString(const std::vector<int>& tileIDs) {
  // Throws for an id outside the tile table's range, as GetTileData does.
  return Print(tileIDs, [](int id) { return TileManager::GetTileData(id)->SuitRank; });
}

void TileList::PrintList(const std::vector<int>& tileIDs) {
  log::Info("{0} {1}", PrintToString(tileIDs), tileIDs.size());
}

std::vector<int> TileManagerVerification::MakeSortedList(const Tiles& tiles) {
  return Sorted(TileList::ToTileIDList(tiles));
}

std::vector<int> TileManagerVerification::MakeSortedList(const model::TileList& serverTiles) {
  return Sorted(TileList::ToTileIDList(serverTiles));
}

// Duplicates count: 3, 3, 5 does not match 3, 5, 5, though both hold the same two ids.
bool TileManagerVerification::VerifyList(const model::TileList& serverTiles, const Tiles& tiles) {
  return MakeSortedList(serverTiles) == MakeSortedList(tiles);
}

}  // namespace tilehaven::match
