// Pairs the server's tiles of one meld with table tiles: by id where the table knows the ids, or else at random from
// face-down tiles, which then take them. A slot that finds no tile stays empty.
#pragma once

#include <vector>

#include "match/tiles/tile.h"
#include "model/match/tile.h"

namespace tilehaven::match {

enum class IncomingTileSource { AlreadyInMeld, FromTilesInHand, FromDiscard, FromPongKongLastDrawn, FromRobKong };

struct MatchingTileSlot {
  void SetExpected(Shared<model::Tile> st);
  void SetToTile(Handle<Tile> tile, IncomingTileSource source);
  bool AlreadyMatched() const { return static_cast<bool>(ClientTile); }
  bool CheckIsMatch(const Tile& ct) const { return ServerTile->IsEqual(ct); }

  int ID = 0;  // The place in the meld.
  Handle<Tile> ClientTile;
  Shared<model::Tile> ServerTile;
  IncomingTileSource Source = IncomingTileSource::AlreadyInMeld;
};

using MatchingTileSlots = std::vector<Shared<MatchingTileSlot>>;

class TileListMatcher {
 public:
  explicit TileListMatcher(const model::TileList& expectedlist) { SetExpectedTiles(expectedlist); }

  void SetExpectedTiles(const model::TileList& expectedlist);

  // The slot that took it, if any.
  Shared<MatchingTileSlot> Fill_BySingleTile(Handle<Tile> tile, IncomingTileSource tileSource);
  // These give the tiles that filled no slot.
  Tiles Fill_ByMatching(Tiles tiles, IncomingTileSource tilesource);
  Tiles Fill_ByRandom(Tiles tiles, IncomingTileSource tilesource, int ignoreTileID = 0);
  Tiles Fill_ByRobKong(const TileRow& RobKong_Meld, const model::Tile& RobKong_Tile);

  // Logs the first slot that lacks its tile.
  bool Verify() const;
  model::TileList GetUnmatchedServerTiles() const;

  MatchingTileSlots MatchedTiles;

 private:
  MatchingTileSlots UnmatchedSlots() const;
};

}  // namespace tilehaven::match
