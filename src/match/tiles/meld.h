// An exposed meld: a row in which the fourth tile of a kong lies on the middle one. The builders gather its tiles and
// return at once, while their animations run on the meld. `byrandom` is for an opponent's face-down hand.
#pragma once

#include "match/tiles/tile_list_matcher.h"
#include "match/tiles/tile_row.h"

namespace tilehaven::match {

class Meld final : public TileRow {
  DECLARE_CLASS(Meld, TileRow);

  engine::Vec3 GetPosition(int positionid) const override;
  void SetLeftOffset(float leftoffset) override;
  float CalculateWidth() const { return TileSpacingDistance.x * 3; }
  void ReconstructKongMeldInstantly(bool flipLastTile);

  // `discardedTile` is empty for a meld from the hand alone.
  void SpawnNewMeld_Normal(const Shared<model::Tile>& discardedTile, const model::TileList& desiredMeldTiles,
                           bool byrandom, bool SelfKong_FlipTopMostDown);
  void PongKong_FourthTileJoinExistingMeld(const model::TileList& desiredMeldTiles, bool byrandom);
  void RobKong_NewMeldWithStolenTile(const model::TileList& desiredMeldTiles, bool byrandom, Handle<Meld> RobKong_Meld,
                                     const Shared<model::Tile>& RobKong_Tile);
  // The real tile comes from the wall in place of a joker, which goes to the hand.
  engine::Routine FlyBack_SwapJokerTile(model::TileList desiredMeldTiles);

  void AssignTiles(MatchingTileSlots slots);
  void AssignTiles(Tiles tiles);
  Handle<Tile> IncomingTile_SpawnTile(const model::Tile& discardedTile) const;
  static void IncomingTile_ReplaceLastDiscardTile(Handle<Tile> IncomingTile);

  engine::Routine FlyToMeld_StandingUp(Shared<MatchingTileSlot> mts, float starttime, float duration_in_secs,
                                       engine::Vec3 offset = engine::Vec3(0));
  engine::Routine FlipDownInMeld(Shared<MatchingTileSlot> mts, float starttime, float duration_in_secs,
                                 engine::Ease easing, bool facedown = false);
  engine::Routine SlamDown(float starttime, TileListMatcher tlm, Shared<MatchingTileSlot> slamtile);

  int MeldID = 0;  // The server's `meldIndex`.
  engine::Vec3 MeldCenterPosition{0};

 private:
  void FillFromHand(TileListMatcher& matcher, bool byrandom, IncomingTileSource source, int ignoreTileID = 0) const;
  void StartArranging();
};

}  // namespace tilehaven::match
