#include "standin/link/quick_deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "model/codec/codec_util.h"

namespace tilehaven::standin {
namespace {

constexpr size_t SHORTEST_REPEAT = 4;  // Found by a look at four bytes; the format's own least is three.
constexpr size_t LONGEST_REPEAT = 258;
constexpr size_t FARTHEST_BACK = 32768;

// A code as it goes out: the format sends Huffman codes from their first bit, and everything else from its last.
struct Code {
  uint32_t bits = 0;
  uint32_t length = 0;
};

constexpr uint32_t Reversed(uint32_t code, uint32_t length) {
  uint32_t reversed = 0;
  for (uint32_t i = 0; i < length; ++i) reversed |= (code >> i & 1) << (length - 1 - i);
  return reversed;
}

// The fixed code of a literal, of the end of the block, or of a repeat's length.
constexpr Code FixedSymbol(uint32_t symbol) {
  if (symbol < 144) return {Reversed(0x30 + symbol, 8), 8};
  if (symbol < 256) return {Reversed(0x190 + symbol - 144, 9), 9};
  if (symbol < 280) return {Reversed(symbol - 256, 7), 7};
  return {Reversed(0xC0 + symbol - 280, 8), 8};
}

constexpr uint32_t END_OF_BLOCK = 256;

constexpr auto LITERALS = [] {
  std::array<Code, 256> codes{};
  for (uint32_t byte = 0; byte < codes.size(); ++byte) codes[byte] = FixedSymbol(byte);
  return codes;
}();

// Each length's symbol with its extra bits after it.
constexpr auto LENGTHS = [] {
  std::array<Code, LONGEST_REPEAT + 1> codes{};
  for (uint32_t length = 3; length <= LONGEST_REPEAT; ++length) {
    const uint32_t past = length - 3;
    uint32_t symbol = 257 + past;
    uint32_t extraLength = 0;
    if (length == LONGEST_REPEAT) {
      symbol = 285;
    } else if (past >= 8) {
      const auto top = static_cast<uint32_t>(std::bit_width(past)) - 1;
      extraLength = top - 2;
      symbol = 257 + 4 * (top - 1) + (past >> extraLength & 3);
    }
    const Code code = FixedSymbol(symbol);
    const uint32_t extra = past & ((1u << extraLength) - 1);
    codes[length] = {code.bits | extra << code.length, code.length + extraLength};
  }
  return codes;
}();

constexpr auto DISTANCE_SYMBOLS = [] {
  std::array<uint32_t, 30> codes{};
  for (uint32_t symbol = 0; symbol < codes.size(); ++symbol) codes[symbol] = Reversed(symbol, 5);
  return codes;
}();

// A distance's five-bit code with its extra bits after it.
Code DistanceCode(size_t distance) {
  const auto past = static_cast<uint32_t>(distance - 1);
  if (past < 4) return {DISTANCE_SYMBOLS[past], 5};
  const auto top = static_cast<uint32_t>(std::bit_width(past)) - 1;
  const uint32_t extraLength = top - 1;
  const uint32_t symbol = 2 * top + (past >> extraLength & 1);
  const uint32_t extra = past & ((1u << extraLength) - 1);
  return {DISTANCE_SYMBOLS[symbol] | extra << 5, 5 + extraLength};
}

uint32_t Load32(const uint8_t* at) {
  uint32_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

uint64_t Load64(const uint8_t* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// How many bytes the two runs share from their start, up to `most`.
size_t SharedLength(const uint8_t* earlier, const uint8_t* here, size_t most) {
  size_t length = 0;
  for (; length + sizeof(uint64_t) <= most; length += sizeof(uint64_t)) {
    if (const uint64_t differ = Load64(earlier + length) ^ Load64(here + length)) {
      const int same = std::endian::native == std::endian::little ? std::countr_zero(differ) : std::countl_zero(differ);
      return length + static_cast<size_t>(same) / 8;
    }
  }
  while (length < most && earlier[length] == here[length]) ++length;
  return length;
}

// Bits into room that is large enough, from the lowest.
class BitWriter {
 public:
  explicit BitWriter(char* out) : out(out) {}

  void Put(Code code) {
    bits |= uint64_t{code.bits} << count;
    count += code.length;
    if (count < 32) return;
    for (int shift = 0; shift < 32; shift += 8) *out++ = static_cast<char>(bits >> shift);
    bits >>= 32;
    count -= 32;
  }

  // Fills the last byte with zeros; gives where the bytes end.
  char* Finish() {
    for (; count > 0; count -= std::min(count, 8u), bits >>= 8) *out++ = static_cast<char>(bits);
    return out;
  }

 private:
  char* out;
  uint64_t bits = 0;
  uint32_t count = 0;
};

}  // namespace

std::string QuickDeflate(std::string_view text) {
  const auto* in = reinterpret_cast<const uint8_t*>(text.data());
  const size_t size = text.size();
  // A literal takes at most nine bits and a repeat less than eight a byte; then the header, the end and the checksum.
  const size_t room = 2 + size + size / 8 + 8 + 4;
  auto output = std::make_unique_for_overwrite<char[]>(room);
  output[0] = '\x78';  // Deflate with a window of 32 KB; the fastest level, and a pair that is a multiple of 31.
  output[1] = '\x01';
  BitWriter writer(output.get() + 2);
  writer.Put({0b011, 3});  // The last block, of fixed codes.

  // The last place seen for each hash of four bytes, plus one; a small text needs fewer.
  const int hashBits = std::clamp(static_cast<int>(std::bit_width(size)) - 2, 8, 14);
  std::vector<uint32_t> lastSeen(size_t{1} << hashBits);
  size_t at = 0;
  for (; size >= SHORTEST_REPEAT && at <= size - SHORTEST_REPEAT;) {
    const uint32_t word = Load32(in + at);
    uint32_t& slot = lastSeen[word * 2654435761u >> (32 - hashBits)];
    // Only the low bits of a place are kept, and an empty slot gives none before this one: whatever it gives is
    // checked byte for byte.
    const size_t from = size_t{slot} - 1;
    slot = static_cast<uint32_t>(at + 1);
    const size_t distance = at - from;
    if (from < at && distance <= FARTHEST_BACK && Load32(in + from) == word) {
      const size_t most = std::min(LONGEST_REPEAT, size - at);
      const size_t length = SHORTEST_REPEAT + SharedLength(in + from + SHORTEST_REPEAT, in + at + SHORTEST_REPEAT,
                                                           most - SHORTEST_REPEAT);
      writer.Put(LENGTHS[length]);
      writer.Put(DistanceCode(distance));
      at += length;
    } else {
      writer.Put(LITERALS[in[at]]);
      ++at;
    }
  }
  for (; at < size; ++at) writer.Put(LITERALS[in[at]]);
  writer.Put(FixedSymbol(END_OF_BLOCK));
  char* end = writer.Finish();
  const uint32_t checksum = model::CodecUtil::Adler32(text);
  for (const int shift : {24, 16, 8, 0}) *end++ = static_cast<char>(checksum >> shift);
  return {output.get(), end};
}

std::string QuickCompressedText(std::string_view text) {
  const std::string base64 = model::CodecUtil::Base64Encode(QuickDeflate(text));
  std::string quoted;
  quoted.reserve(base64.size() + 2);
  quoted.append(1, '"').append(base64).append(1, '"');
  return quoted;
}

}  // namespace tilehaven::standin
