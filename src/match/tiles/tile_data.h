// The tile table: what each tile id means. Id 0 is a face-down tile, and 1 to 84 are the tiles of the wall.
#pragma once

#include <string>
#include <vector>

#include "base/shared.h"
#include "model/model.h"

namespace tilehaven::engine {
class Sprite;
}

namespace tilehaven::match {

class TileData final : public model::Model {
  DECLARE_CLASS(TileData, model::Model);

  // As the table's text gives them.
  int32_t TileID = 0;
  std::string TileSuit;
  int32_t TileNum = 0;
  std::string SpriteName;

  // Worked out when it is loaded.
  int ID = 0;  // The row's place in the table, by which hands are sorted.
  std::string SuitRank;
  std::string Suit;
  int Rank = 0;
  Shared<engine::Sprite> SpriteFrame;
  bool IsBonusTile = false;
  bool IsJoker = false;
};

class TileDataLookup final : public model::Model {
  DECLARE_CLASS(TileDataLookup, model::Model);

  std::vector<Shared<TileData>> TileLookup;
};

}  // namespace tilehaven::match
