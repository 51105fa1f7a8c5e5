// The keys of the cosmetics that show in a match, and the records that name one of them with its level.
#pragma once

#include <cstdint>
#include <string>

#include "base/enum_names.h"
#include "base/reflected.h"

namespace tilehaven::model {

enum class MatchEffectType { DISCARD, KONG, WIN, TILE_BACKING };
ENUM_NAMES(MatchEffectType, DISCARD, KONG, WIN, TILE_BACKING);

enum class TableDesignType { TOP, EDGE };
ENUM_NAMES(TableDesignType, TOP, EDGE);

struct MatchEffect {
  DECLARE_STRUCT(MatchEffect);

  std::string effect;
  int64_t level{};
};

struct TableDesign {
  DECLARE_STRUCT(TableDesign);

  std::string design;
  int64_t level{};
};

}  // namespace tilehaven::model
