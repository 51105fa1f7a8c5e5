// Operations on lists of table tiles, server tiles and tile ids.
#pragma once

#include <string>
#include <vector>

#include "match/tiles/tile.h"
#include "model/match/tile.h"

namespace tilehaven::match {

class TileList {
 public:
  static Handle<Tile> Find(const Tiles& tiles, int tileID);
  // A joker is in every list that is not empty.
  static bool ContainsTile(const Tile& tile, const model::TileList& serverTiles);
  // By id alone.
  static bool ContainsTile(const model::Tile& serverTile, const Tiles& tiles);
  static std::vector<int> ToTileIDList(const Tiles& tiles);
  static std::vector<int> ToTileIDList(const model::TileList& serverTiles);
  static bool IsBonusTile(int tileID) { return tileID > LAST_PLAYING_TILE; }

  // Each tile, followed by a blank.
  static std::string PrintToString(const model::TileList& serverTiles);
  static std::string PrintToString(const Tiles& tiles);
  static std::string PrintToString(const std::vector<int>& tileIDs);
  static void PrintList(const std::vector<int>& tileIDs);

 private:
  static constexpr int LAST_PLAYING_TILE = 68;
};

class TileManagerVerification {
 public:
  static std::vector<int> MakeSortedList(const Tiles& tiles);
  static std::vector<int> MakeSortedList(const model::TileList& serverTiles);
  // The same ids, in any order.
  static bool VerifyList(const model::TileList& serverTiles, const Tiles& tiles);
};

}  // namespace tilehaven::match
