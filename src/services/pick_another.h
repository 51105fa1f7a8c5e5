// Chance that does not repeat itself, for tips and sound variations.
#pragma once

#include "base/run_state_fwd.h"
#include "platform/random.h"

namespace tilehaven::services {

// A random index below `count`. It is `last` again only when ten draws in a row gave that.
inline int PickAnother(int count, int last) {
  constexpr int MOST_DRAWS = 10;
  for (int draw = 0; draw < MOST_DRAWS; ++draw) {
    if (const int index = Use<platform::Random>().Int(0, count); index != last) return index;
  }
  return last;
}

}  // namespace tilehaven::services
