/*
 * Searches plain lists of tile ids, builds them from suit names and turns ids into tile records,
 * either new ones at each call or shared ones kept by state and id.
 */
#include "standin/table/tiles.h"

#include <algorithm>
#include <iterator>

#include "base/text.h"

namespace tilehaven::standin {

bool Holds(const Tiles& tiles, TileId tile) { return std::ranges::find(tiles, tile) != tiles.end(); }

Tiles OfSuit(const Tiles& tiles, Suit suit) {
  Tiles found;
  std::ranges::copy_if(tiles, std::back_inserter(found), [&](TileId tile) { return SuitOf(tile) == suit; });
  return found;
}

Tiles TilesNamed(std::string_view suits) {
  Tiles tiles;
  for (const std::string& name : Split(suits, ' ', EmptyPieces::Drop)) {
    const Suit suit = ParseEnum<Suit>(name);
    // The count gives the next number: for "DOT1 DOT1", 0 taken leads to number 1, then 1 taken to
    // number 2.
    const auto taken = static_cast<int>(OfSuit(tiles, suit).size());
    if (taken == 4) throw Error("There is no fifth " + name);
    tiles.push_back(TileOf(suit, taken + 1));
  }
  return tiles;
}

Shared<model::Tile> Record(TileId tile, model::TileState state) {
  const auto record = MakeShared<model::Tile>(tile, SuitOf(tile), NumberOf(tile));
  record->SetTileState(state);
  return record;
}

model::TileList Records(const Tiles& tiles) {
  model::TileList records;
  for (const TileId tile : tiles) records.push_back(Record(tile));
  return records;
}

const Shared<model::Tile>& TileRecords::Of(TileId tile, model::TileState state) {
  // Ids start at 1, so slot 0 is spare, and an id above 84 throws. The returned reference points
  // into this array and lasts only as long as the object.
  Shared<model::Tile>& record = made.at(static_cast<size_t>(state)).at(tile);
  if (!record) record = Record(tile, state);
  return record;
}

model::TileList TileRecords::Of(const Tiles& tiles) {
  model::TileList records;
  records.reserve(tiles.size());
  for (const TileId tile : tiles) records.push_back(Of(tile));
  return records;
}

}  // namespace tilehaven::standin
