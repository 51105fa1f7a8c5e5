// How many players hold each title at each level.
#pragma once

#include <cstdint>
#include <string>

#include "base/ordered_map.h"
#include "model/config/config.h"

namespace tilehaven::model {

class TitleCounter : public ConfigSection<TitleCounter> {
  DECLARE_CLASS(TitleCounter, Config);

  OrderedMap<std::string, OrderedMap<int32_t, int32_t>> playerTitleCounts;
  int32_t totalPlayers{};
};

}  // namespace tilehaven::model
