// Splitting a short value, such as a vector's numbers, into its words without copying them.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

namespace tilehaven {

// The words of a text apart by spaces, as views into it: the first `words.size()` are kept, all are counted.
inline size_t SplitWords(std::string_view text, std::span<std::string_view> words) {
  size_t count = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) {
      if (count < words.size()) words[count] = text.substr(at, end - at);
      ++count;
    }
    at = end + 1;
  }
  return count;
}

}  // namespace tilehaven
