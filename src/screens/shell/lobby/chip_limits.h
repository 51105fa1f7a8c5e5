// The chips with which a table may be joined, as gates and lobby cards word them.
#pragma once

#include <cstdint>
#include <string>

#include "model/fwd.h"

namespace tilehaven::screens {

struct ChipLimits {
  static ChipLimits Of(const model::Lobby& lobby);

  bool Admit(int64_t chips) const { return chips >= min && (max < 0 || chips <= max); }
  // "5K required" to a player who is short of chips; otherwise "5K-10K" or "> 5K".
  std::string TextFor(int64_t chips) const;

  int64_t min = 0;
  int64_t max = -1;  // Negative for no limit.
};

}  // namespace tilehaven::screens
