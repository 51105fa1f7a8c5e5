// The pieces of a skin are listed by level, from 1.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tilehaven::core {

// The nearest entry for a level outside the list, and null for an empty list.
template <class Entry>
const Entry* EntryOfLevel(const std::vector<Entry>& entries, int64_t level) {
  return entries.empty() ? nullptr : &entries[std::clamp<int64_t>(level, 1, std::ssize(entries)) - 1];
}

}  // namespace tilehaven::core
