// Finding, sixteen or eight bytes at a time, where a text stops being one that a JSON string holds as it stands.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tilehaven {

// The first position from `position` on at which a byte may need more than a copy into a JSON string: one below a
// space, a quote or a backslash, and with `stopAtLonger` any byte of a character beyond ASCII. It is the start of the
// first eight bytes that hold such a byte, that byte itself, or the start of the last few bytes, so the caller looks
// on byte by byte from there.
inline size_t JsonPlainUntil(std::string_view text, size_t position, bool stopAtLonger) {
#ifdef __SSE2__
  const __m128i lastControl = _mm_set1_epi8(0x1F);
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  for (; position + 16 <= text.size(); position += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + position));
    // A byte below a space is the smaller of itself and 0x1F, compared without sign.
    const __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes),
                                       _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
    // The high bit of each byte, which marks the bytes of a longer character.
    const int longer = stopAtLonger ? _mm_movemask_epi8(bytes) : 0;
    if (const int found = _mm_movemask_epi8(stops) | longer) {
      return position + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(found)));
    }
  }
#endif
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
