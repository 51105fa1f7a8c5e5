/*
 * Adds to a named count in 64 bits and clamps the sum, so INT_MAX plus 1 stays INT_MAX.
 */
#include "model/util/dictionary_util.h"

#include <algorithm>
#include <climits>

namespace tilehaven::model {

int DictionaryUtil::IncrementCount(OrderedMap<std::string, int>* counts, std::string_view key, int increment) {
  if (!counts) return 0;
  int& count = (*counts)[key];
  count = static_cast<int>(std::clamp<int64_t>(int64_t{count} + increment, INT_MIN, INT_MAX));
  return count;
}

}  // namespace tilehaven::model
