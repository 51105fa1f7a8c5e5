// The sets that a seat lays out: a meld, and a kong with what it paid.
#pragma once

#include <cstdint>
#include <string>

#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/match/match_enums.h"
#include "model/match/tile.h"
#include "model/model.h"

namespace tilehaven::model {

class MatchMeld : public Model {
  DECLARE_CLASS(MatchMeld, Model);

  MatchMeld() = default;
  MatchMeld(int32_t index, MeldCriteria criteria, TileList tiles);

  std::string GetMatchMeldString() const;

  int32_t meldIndex{};  // Its place among the seat's melds; a replacement names the place that it takes.
  std::string meldCriteria;
  TileList meldTiles;
};

class MatchKong : public Model {
  DECLARE_CLASS(MatchKong, Model);

  static Shared<MatchKong> Create();

  int32_t kongPlayerSeat{};
  TileList kongTiles;
  OrderedMap<int32_t, int64_t> kongPayouts;  // By seat; negative for a seat that pays.
};

}  // namespace tilehaven::model
