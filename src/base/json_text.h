// Finding, eight bytes at a time, where a text stops being one that a JSON string holds as it stands.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tilehaven {

// The first position from `position` on at which a byte may need more than a copy into a JSON string: one below a
// space, a quote or a backslash, and with `stopAtLonger` any byte of a character beyond ASCII. It is the start of the
// first eight bytes that hold such a byte, or of the last few bytes, so the caller looks on byte by byte from there.
inline size_t JsonPlainUntil(std::string_view text, size_t position, bool stopAtLonger) {
  constexpr uint64_t ONES = 0x0101010101010101;
  constexpr uint64_t HIGH = 0x8080808080808080;
  // Whether any byte is below `limit`, which is at most 0x80.
  const auto hasBelow = [](uint64_t word, uint64_t limit) { return ((word - limit * ONES) & ~word & HIGH) != 0; };
  for (; position + 8 <= text.size(); position += 8) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + position, 8);
    if ((stopAtLonger && (word & HIGH) != 0) || hasBelow(word, ' ') || hasBelow(word ^ ('"' * ONES), 1) ||
        hasBelow(word ^ ('\\' * ONES), 1)) {
      break;
    }
  }
  return position;
}

}  // namespace tilehaven
