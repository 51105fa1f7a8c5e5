#include "model/codec/codec_util.h"

#define ZLIB_CONST
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <memory>

#ifdef __SSE2__
#include <immintrin.h>
#endif

#include "base/format.h"
#include "base/log.h"
#include "model/codec/json_reader.h"
#include "model/codec/json_util.h"

namespace tilehaven::model {
namespace {

constexpr size_t INFLATE_BUFFER_SIZE = 8192;
// The libraries count in ints, and Base64 grows by a third.
constexpr size_t LONGEST_INPUT = INT_MAX / 2;

const uint8_t* BytesOf(std::string_view text) { return reinterpret_cast<const uint8_t*>(text.data()); }
uint8_t* WritableBytesOf(std::string& text) { return reinterpret_cast<uint8_t*>(text.data()); }

int LengthOf(std::string_view input) {
  if (input.size() > LONGEST_INPUT) throw FormatError("the data is too long");
  return static_cast<int>(input.size());
}

std::optional<Bytes> ToBytes(const std::optional<std::string>& text) {
  return text ? std::optional(Bytes(text->begin(), text->end())) : std::nullopt;
}

// Runs deflate or inflate over the whole input.
template <size_t BUFFER_SIZE>
std::string Pump(z_stream& stream, int (*step)(z_streamp, int), int flush, std::string_view input, size_t limit) {
  stream.next_in = BytesOf(input);
  stream.avail_in = LengthOf(input);
  std::string output;
  char buffer[BUFFER_SIZE];
  for (int status = Z_OK; status != Z_STREAM_END;) {
    stream.next_out = reinterpret_cast<uint8_t*>(buffer);
    stream.avail_out = BUFFER_SIZE;
    status = step(&stream, flush);
    if (status == Z_BUF_ERROR) throw Error("the stream ends too early");
    if (status != Z_OK && status != Z_STREAM_END) throw Error(stream.msg ? stream.msg : zError(status));
    output.append(buffer, BUFFER_SIZE - stream.avail_out);
    if (output.size() > limit) throw Error("the data is too long");
  }
  return output;
}

using StreamCloser = std::unique_ptr<z_stream, int (*)(z_streamp)>;

#ifdef __SSE2__
bool HasWideRegisters();

// The sums of the checksum over blocks of thirty-two bytes, with the sums of the bytes and of each byte times its
// distance from its block's end made by the wide registers; `a` and `b` as the bytes one at a time would leave them.
[[gnu::target("avx2")]] void SumWideBlocks(const uint8_t*& at, size_t blocks, uint64_t& a, uint64_t& b) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i weights = _mm256_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14,
                                           13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
  const __m256i ones = _mm256_set1_epi16(1);
  __m256i sums = zero;        // Of the bytes, in four 64-bit quarters.
  __m256i sumsBefore = zero;  // Of `sums` as each block began.
  __m256i weighted = zero;    // In eight 32-bit parts.
  for (size_t i = 0; i < blocks; ++i, at += 32) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    sumsBefore = _mm256_add_epi64(sumsBefore, sums);
    sums = _mm256_add_epi64(sums, _mm256_sad_epu8(bytes, zero));
    weighted = _mm256_add_epi32(weighted, _mm256_madd_epi16(_mm256_maddubs_epi16(bytes, weights), ones));
  }
  alignas(32) uint64_t quarters[2][4];
  alignas(32) uint32_t parts[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(quarters[0]), sums);
  _mm256_store_si256(reinterpret_cast<__m256i*>(quarters[1]), sumsBefore);
  _mm256_store_si256(reinterpret_cast<__m256i*>(parts), weighted);
  uint64_t weightedSum = 0;
  for (const uint32_t part : parts) weightedSum += part;
  b += 32 * blocks * a + 32 * (quarters[1][0] + quarters[1][1] + quarters[1][2] + quarters[1][3]) + weightedSum;
  a += quarters[0][0] + quarters[0][1] + quarters[0][2] + quarters[0][3];
}
#endif

// The zlib stream's checksum, sixteen or thirty-two bytes a step where the processor allows: zlib's own takes one.
uint32_t Adler32(std::string_view input) {
  constexpr uint32_t BASE = 65521;
  // The most bytes after which the second sum still fits in 32 bits; a multiple of 16.
  constexpr size_t LONGEST_RUN = 5552;
  const uint8_t* at = BytesOf(input);
  uint64_t a = 1;
  uint64_t b = 0;
  for (size_t left = input.size(); left > 0;) {
    size_t run = std::min(left, LONGEST_RUN);
    left -= run;
#ifdef __SSE2__
    if (run >= 32 && HasWideRegisters()) {
      SumWideBlocks(at, run / 32, a, b);
      run %= 32;
    }
    if (const size_t blocks = run / 16) {
      const __m128i zero = _mm_setzero_si128();
      const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
      const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
      __m128i sums = zero;        // Of the bytes, in the two 64-bit halves.
      __m128i sumsBefore = zero;  // Of `sums` as each block began.
      __m128i weighted = zero;    // Of each byte times its distance from the block's end.
      for (size_t i = 0; i < blocks; ++i, at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        sumsBefore = _mm_add_epi32(sumsBefore, sums);
        sums = _mm_add_epi32(sums, _mm_sad_epu8(bytes, zero));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), firstWeights));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), lastWeights));
      }
      alignas(16) uint32_t lanes[3][4];
      _mm_store_si128(reinterpret_cast<__m128i*>(lanes[0]), sums);
      _mm_store_si128(reinterpret_cast<__m128i*>(lanes[1]), sumsBefore);
      _mm_store_si128(reinterpret_cast<__m128i*>(lanes[2]), weighted);
      b += 16 * blocks * a + 16 * (uint64_t{lanes[1][0]} + lanes[1][2]) + lanes[2][0] + lanes[2][1] + lanes[2][2] +
           lanes[2][3];
      a += uint64_t{lanes[0][0]} + lanes[0][2];
      run -= blocks * 16;
    }
#endif
    for (; run > 0; --run) {
      a += *at++;
      b += a;
    }
    a %= BASE;
    b %= BASE;
  }
  return static_cast<uint32_t>(b << 16 | a);
}

void AppendBigEndian(std::string& stream, uint32_t number) {
  for (const int shift : {24, 16, 8, 0}) stream += static_cast<char>(number >> shift);
}

// A zlib stream of stored blocks, each as long as the format allows: nothing to search, so it is written here.
std::string Store(std::string_view input) {
  constexpr size_t LONGEST_BLOCK = 0xFFFF;
  const uint32_t checksum = Adler32(input);
  std::string stream;
  stream.reserve(input.size() + (input.size() / LONGEST_BLOCK + 1) * 5 + 6);
  stream.append({'\x78', '\x01'});
  size_t at = 0;
  do {
    const size_t length = std::min(LONGEST_BLOCK, input.size() - at);
    const bool last = at + length == input.size();
    stream.append({static_cast<char>(last), static_cast<char>(length), static_cast<char>(length >> 8),
                   static_cast<char>(~length), static_cast<char>(~length >> 8)});
    stream.append(input.substr(at, length));
    at += length;
  } while (at < input.size());
  AppendBigEndian(stream, checksum);
  return stream;
}

// A zlib stream, in room that only deflate writes to, or a stored one.
struct Deflated {
  std::unique_ptr<char[]> room;
  std::string stored;
  std::string_view stream;
};

// Deflate clears its hash table at every start, 64 KB at the memory level that deflateInit chooses, the most of the
// cost of a short text. At a lower level the table is smaller and the buffer of symbols shorter, and the stream
// differs only where a block would end early or a chain of positions, which the smaller table lengthens with
// collisions, would reach the search's budget. So the default level of deflate takes the lower memory level for a
// text of fewer symbols than that buffer holds, in which no bucket of a coarser hash, which any collision of either
// table shares, holds as many positions as the least budget: the search then walks every chain to its end and finds
// the same matches in the same order.
constexpr int MEMORY_LEVEL = 8;  // As deflateInit chooses.
constexpr int SHORT_TEXT_MEMORY_LEVEL = 6;

int MemoryLevelFor(std::string_view input, int level) {
  // Both levels hash three bytes with the same shift, into 15 and 13 bits; this keeps the low 10 bits of it.
  constexpr unsigned HASH_SHIFT = 5;
  constexpr unsigned COARSE_MASK = (1 << 10) - 1;
  // The symbols that fill the lower level's buffer, and the least budget of a chain at the default level of deflate.
  constexpr size_t BUFFER_OF_SYMBOLS = (1 << (SHORT_TEXT_MEMORY_LEVEL + 6)) - 1;
  constexpr unsigned LEAST_CHAIN = 128 / 4;
  if ((level != Z_DEFAULT_COMPRESSION && level != 6) || input.size() >= BUFFER_OF_SYMBOLS) return MEMORY_LEVEL;
  std::array<uint8_t, COARSE_MASK + 1> positions{};
  const uint8_t* bytes = BytesOf(input);
  for (size_t i = 0; i + 2 < input.size(); ++i) {
    const unsigned hash = (bytes[i] << 2 * HASH_SHIFT ^ bytes[i + 1] << HASH_SHIFT ^ bytes[i + 2]) & COARSE_MASK;
    if (++positions[hash] >= LEAST_CHAIN) return MEMORY_LEVEL;
  }
  return SHORT_TEXT_MEMORY_LEVEL;
}

// False after logging the failure.
bool Deflate(std::string_view input, int level, Deflated& deflated) {
  try {
    const int length = LengthOf(input);
    if (level == Z_NO_COMPRESSION) {
      deflated.stored = Store(input);
      deflated.stream = deflated.stored;
      return true;
    }
    // The bare deflate data goes between a header and a checksum of our own, the same bytes as zlib's wrapping.
    z_stream stream{};
    const int memoryLevel = MemoryLevelFor(input, level);
    if (const int status = deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, memoryLevel, Z_DEFAULT_STRATEGY)) {
      throw Error(zError(status));
    }
    const StreamCloser closer(&stream, deflateEnd);
    // Room for the whole stream at once, which deflate writes as it would in pieces.
    constexpr size_t HEADER_SIZE = 2;
    constexpr size_t CHECKSUM_SIZE = 4;
    const size_t room = HEADER_SIZE + deflateBound(&stream, input.size()) + CHECKSUM_SIZE;
    deflated.room = std::make_unique_for_overwrite<char[]>(room);
    char* const output = deflated.room.get();
    const int chosen = level == Z_DEFAULT_COMPRESSION ? 6 : level;
    // The window's size, deflate, and the class of the level; the rest makes the pair a multiple of 31.
    const unsigned levelClass = chosen < 2 ? 0 : chosen < 6 ? 1 : chosen == 6 ? 2 : 3;
    unsigned header = (Z_DEFLATED + ((MAX_WBITS - 8) << 4)) << 8 | levelClass << 6;
    header += 31 - header % 31;
    output[0] = static_cast<char>(header >> 8);
    output[1] = static_cast<char>(header);
    stream.next_in = BytesOf(input);
    stream.avail_in = length;
    stream.next_out = reinterpret_cast<uint8_t*>(output) + HEADER_SIZE;
    stream.avail_out = static_cast<uInt>(room - HEADER_SIZE);
    if (const int status = deflate(&stream, Z_FINISH); status != Z_STREAM_END) {
      throw Error(stream.msg ? stream.msg : zError(status));
    }
    const size_t written = room - stream.avail_out;
    const uint32_t checksum = Adler32(input);
    for (size_t i = 0; i < CHECKSUM_SIZE; ++i) output[written + i] = static_cast<char>(checksum >> (24 - 8 * i));
    deflated.stream = {output, written + CHECKSUM_SIZE};
    return true;
  } catch (const std::exception& error) {
    log::Error("Error compressing bytes : {0}", error.what());
    return false;
  }
}

std::optional<std::string> Deflate(std::string_view input, int level) {
  Deflated deflated;
  return Deflate(input, level, deflated) ? std::optional<std::string>(deflated.stream) : std::nullopt;
}

constexpr std::string_view BASE64_DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each twelve bits as their two digits, so that three bytes take two looks.
constexpr auto BASE64_PAIRS = [] {
  std::array<std::array<char, 2>, 4096> pairs{};
  for (size_t i = 0; i < pairs.size(); ++i) pairs[i] = {BASE64_DIGITS[i >> 6], BASE64_DIGITS[i & 63]};
  return pairs;
}();

// For each place in a group of four digits, each character's bits there; anything but a digit sets bit 24.
constexpr uint32_t NOT_A_DIGIT = 1 << 24;
constexpr auto BASE64_VALUES = [] {
  std::array<std::array<uint32_t, 256>, 4> values{};
  for (auto& place : values) place.fill(NOT_A_DIGIT);
  for (uint32_t digit = 0; digit < 64; ++digit) {
    for (int place = 0; place < 4; ++place) {
      values[place][static_cast<uint8_t>(BASE64_DIGITS[digit])] = digit << (18 - 6 * place);
    }
  }
  return values;
}();

#ifdef __SSE2__
// Base64 many digits at a time needs the byte shuffle, which not every processor of the build's target has, and twice
// as many the wider registers.
bool CanShuffleBytes() {
  static const bool can = __builtin_cpu_supports("ssse3");
  return can;
}

bool HasWideRegisters() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// The tables of the steps below, for each sixteen bytes; the wide steps use each for both their halves.
// The second, first, third and second byte of each group of three, so that each 16-bit half holds two digits' bits.
alignas(16) constexpr int8_t SPREAD[16] = {1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10};
// The offset from a digit's value to its character: 0 for 26-51, 1-10 for 52-61, 11 and 12 for 62 and 63, 13 for 0-25.
alignas(16) constexpr int8_t OFFSET_OF_RANGE[16] = {'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                                    '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62,
                                                    '/' - 63, 'A',      0,        0};
// One bit for each high half that holds digits ("+/", "0-9", "A-O", "P-Z", "a-o", "p-z"), and 0x40 for the rest.
alignas(16) constexpr int8_t CLASS_OF_HIGH[16] = {0x40, 0x40, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20,
                                                  0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40};
// For each low half, the classes in which it is no digit.
alignas(16) constexpr int8_t NOT_DIGIT_FOR[16] = {0x55, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41,
                                                  0x41, 0x41, 0x43, 0x6A, 0x6B, 0x6B, 0x6B, 0x6A};
// The offset from a character to its digit's value, by its high half; '/' takes one more step.
alignas(16) constexpr int8_t OFFSET_OF_HIGH[16] = {0, 0, 62 - '+', 52 - '0', 0 - 'A', 0 - 'A', 26 - 'a', 26 - 'a',
                                                   0, 0, 0,        0,        0,       0,       0,        0};
constexpr int8_t SLASH_AFTER_PLUS = (63 - '/') - (62 - '+');
// The three bytes of each group of twenty-four bits, high first.
alignas(16) constexpr int8_t ORDER[16] = {2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1};

__m128i Table(const int8_t (&table)[16]) { return _mm_load_si128(reinterpret_cast<const __m128i*>(table)); }

[[gnu::target("avx2")]] __m256i WideTable(const int8_t (&table)[16]) {
  return _mm256_broadcastsi128_si256(Table(table));
}

// Each twelve bytes into their sixteen digits: each group of three is spread over four bytes, each twelve bits moved
// into place by a multiplication, and each digit's value turned into its character by an offset chosen for its range.
[[gnu::target("ssse3")]] __m128i EncodeBlock(__m128i bytes) {
  const __m128i groups = _mm_shuffle_epi8(bytes, Table(SPREAD));
  const __m128i firsts = _mm_mulhi_epu16(_mm_and_si128(groups, _mm_set1_epi32(0x0FC0FC00)), _mm_set1_epi32(0x04000040));
  const __m128i seconds =
      _mm_mullo_epi16(_mm_and_si128(groups, _mm_set1_epi32(0x003F03F0)), _mm_set1_epi32(0x01000010));
  const __m128i values = _mm_or_si128(firsts, seconds);
  __m128i range = _mm_subs_epu8(values, _mm_set1_epi8(51));
  range = _mm_or_si128(range, _mm_and_si128(_mm_cmpgt_epi8(_mm_set1_epi8(26), values), _mm_set1_epi8(13)));
  return _mm_add_epi8(values, _mm_shuffle_epi8(Table(OFFSET_OF_RANGE), range));
}

[[gnu::target("avx2")]] __m256i EncodeWideBlock(__m256i bytes) {
  const __m256i groups = _mm256_shuffle_epi8(bytes, WideTable(SPREAD));
  const __m256i firsts =
      _mm256_mulhi_epu16(_mm256_and_si256(groups, _mm256_set1_epi32(0x0FC0FC00)), _mm256_set1_epi32(0x04000040));
  const __m256i seconds =
      _mm256_mullo_epi16(_mm256_and_si256(groups, _mm256_set1_epi32(0x003F03F0)), _mm256_set1_epi32(0x01000010));
  const __m256i values = _mm256_or_si256(firsts, seconds);
  __m256i range = _mm256_subs_epu8(values, _mm256_set1_epi8(51));
  range =
      _mm256_or_si256(range, _mm256_and_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(26), values), _mm256_set1_epi8(13)));
  return _mm256_add_epi8(values, _mm256_shuffle_epi8(WideTable(OFFSET_OF_RANGE), range));
}

// Blocks of twelve bytes into sixteen digits, twenty-four at a time where the registers allow, while sixteen bytes
// past the block's start can be read.
[[gnu::target("avx2")]] void EncodeWideBlocks(const uint8_t*& in, char*& out, size_t& left) {
  for (; left >= 28; left -= 24, in += 24, out += 32) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 12));
    const __m256i digits = EncodeWideBlock(_mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), digits);
  }
}

[[gnu::target("ssse3")]] void EncodeBase64Blocks(const uint8_t*& in, char*& out, size_t& left) {
  for (; left >= 16; left -= 12, in += 12, out += 16) {
    const __m128i digits = EncodeBlock(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), digits);
  }
}

// Each sixteen digits into their twelve bytes, at the start of the result's sixteen; false in `valid` for a block that
// holds anything but digits. A character is looked up by its two halves: it is a digit when its low half does not
// rule out the class of its high half, and its value is the character plus an offset chosen by its high half.
[[gnu::target("ssse3")]] __m128i DecodeBlock(__m128i chars, bool& valid) {
  const __m128i halfByte = _mm_set1_epi8(0x0F);
  const __m128i high = _mm_and_si128(_mm_srli_epi32(chars, 4), halfByte);
  const __m128i low = _mm_and_si128(chars, halfByte);
  const __m128i ruledOut =
      _mm_and_si128(_mm_shuffle_epi8(Table(CLASS_OF_HIGH), high), _mm_shuffle_epi8(Table(NOT_DIGIT_FOR), low));
  valid = _mm_movemask_epi8(_mm_cmpeq_epi8(ruledOut, _mm_setzero_si128())) == 0xFFFF;
  const __m128i slashes = _mm_and_si128(_mm_cmpeq_epi8(chars, _mm_set1_epi8('/')), _mm_set1_epi8(SLASH_AFTER_PLUS));
  const __m128i values = _mm_add_epi8(chars, _mm_add_epi8(_mm_shuffle_epi8(Table(OFFSET_OF_HIGH), high), slashes));
  // Pairs of digits into twelve bits, pairs of those into twenty-four.
  const __m128i groups =
      _mm_madd_epi16(_mm_maddubs_epi16(values, _mm_set1_epi32(0x01400140)), _mm_set1_epi32(0x00011000));
  return _mm_shuffle_epi8(groups, Table(ORDER));
}

[[gnu::target("avx2")]] __m256i DecodeWideBlock(__m256i chars, bool& valid) {
  const __m256i halfByte = _mm256_set1_epi8(0x0F);
  const __m256i high = _mm256_and_si256(_mm256_srli_epi32(chars, 4), halfByte);
  const __m256i low = _mm256_and_si256(chars, halfByte);
  const __m256i ruledOut = _mm256_and_si256(_mm256_shuffle_epi8(WideTable(CLASS_OF_HIGH), high),
                                            _mm256_shuffle_epi8(WideTable(NOT_DIGIT_FOR), low));
  valid = _mm256_movemask_epi8(_mm256_cmpeq_epi8(ruledOut, _mm256_setzero_si256())) == -1;
  const __m256i slashes =
      _mm256_and_si256(_mm256_cmpeq_epi8(chars, _mm256_set1_epi8('/')), _mm256_set1_epi8(SLASH_AFTER_PLUS));
  const __m256i values =
      _mm256_add_epi8(chars, _mm256_add_epi8(_mm256_shuffle_epi8(WideTable(OFFSET_OF_HIGH), high), slashes));
  const __m256i groups =
      _mm256_madd_epi16(_mm256_maddubs_epi16(values, _mm256_set1_epi32(0x01400140)), _mm256_set1_epi32(0x00011000));
  return _mm256_shuffle_epi8(groups, WideTable(ORDER));
}

// Twelve bytes of a block to `out`, which has room for no more.
void StoreTwelve(__m128i bytes, uint8_t* out) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
  const auto last = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(bytes, 8)));
  std::memcpy(out + 8, &last, 4);
}

// Blocks of sixteen digits into their twelve bytes, two at a time where the registers allow; false, at once, for a
// block that holds anything but digits.
[[gnu::target("avx2")]] bool DecodeWideBlocks(const uint8_t*& in, uint8_t*& out, size_t pairs) {
  for (; pairs > 0; --pairs, in += 32, out += 24) {
    bool valid = false;
    const __m256i bytes = DecodeWideBlock(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in)), valid);
    if (!valid) return false;
    StoreTwelve(_mm256_castsi256_si128(bytes), out);
    StoreTwelve(_mm256_extracti128_si256(bytes, 1), out + 12);
  }
  return true;
}

[[gnu::target("ssse3")]] bool DecodeBase64Blocks(const uint8_t*& in, uint8_t*& out, size_t blocks) {
  for (; blocks > 0; --blocks, in += 16, out += 12) {
    bool valid = false;
    const __m128i bytes = DecodeBlock(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), valid);
    if (!valid) return false;
    StoreTwelve(bytes, out);
  }
  return true;
}
#endif

// Standard, padded Base64 into `out`, which has room for (size + 2) / 3 * 4 characters.
void EncodeBase64(std::string_view input, char* out) {
  const uint8_t* in = BytesOf(input);
  size_t left = input.size();
#ifdef __SSE2__
  if (left >= 28 && HasWideRegisters()) EncodeWideBlocks(in, out, left);
  if (left >= 16 && CanShuffleBytes()) EncodeBase64Blocks(in, out, left);
#endif
  // Six bytes a step, read as one word of eight while two more follow.
  for (; left >= 8; left -= 6, in += 6, out += 8) {
    uint64_t word = 0;
    std::memcpy(&word, in, 8);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    std::memcpy(out, BASE64_PAIRS[word >> 52].data(), 2);
    std::memcpy(out + 2, BASE64_PAIRS[word >> 40 & 0xFFF].data(), 2);
    std::memcpy(out + 4, BASE64_PAIRS[word >> 28 & 0xFFF].data(), 2);
    std::memcpy(out + 6, BASE64_PAIRS[word >> 16 & 0xFFF].data(), 2);
  }
  for (; left >= 3; left -= 3, in += 3, out += 4) {
    const uint32_t group = uint32_t{in[0]} << 16 | uint32_t{in[1]} << 8 | in[2];
    std::memcpy(out, BASE64_PAIRS[group >> 12].data(), 2);
    std::memcpy(out + 2, BASE64_PAIRS[group & 0xFFF].data(), 2);
  }
  if (left > 0) {
    const uint32_t group = uint32_t{in[0]} << 16 | (left == 2 ? uint32_t{in[1]} << 8 : 0);
    std::memcpy(out, BASE64_PAIRS[group >> 12].data(), 2);
    out[2] = left == 2 ? BASE64_DIGITS[group >> 6 & 63] : '=';
    out[3] = '=';
  }
}

// Base64 of digits alone, padded at the end and only there; nothing for any other text, which the library then reads
// as it always did.
std::optional<std::string> DecodePlainBase64(std::string_view base64) {
  if (base64.size() % 4 != 0) return std::nullopt;
  if (base64.empty()) return "";
  const size_t padding = base64.ends_with("==") ? 2 : base64.ends_with('=') ? 1 : 0;
  std::string bytes(base64.size() / 4 * 3, '\0');
  const auto* in = BytesOf(base64);
  auto* out = WritableBytesOf(bytes);
  uint32_t seen = 0;
  const auto& [first, second, third, fourth] = BASE64_VALUES;
  // The last group, whose padding counts as zero digits.
  const size_t groups = base64.size() / 4 - 1;
  size_t done = 0;
#ifdef __SSE2__
  if (groups >= 8 && HasWideRegisters()) {
    if (!DecodeWideBlocks(in, out, groups / 8)) return std::nullopt;
    done = groups / 8 * 8;
  }
  if (groups - done >= 4 && CanShuffleBytes()) {
    if (!DecodeBase64Blocks(in, out, (groups - done) / 4)) return std::nullopt;
    done += (groups - done) / 4 * 4;
  }
#endif
  for (size_t i = done; i < groups; ++i, in += 4, out += 3) {
    const uint32_t group = first[in[0]] | second[in[1]] | third[in[2]] | fourth[in[3]];
    seen |= group;
    out[0] = static_cast<uint8_t>(group >> 16);
    out[1] = static_cast<uint8_t>(group >> 8);
    out[2] = static_cast<uint8_t>(group);
  }
  const uint32_t group =
      first[in[0]] | second[in[1]] | (padding < 2 ? third[in[2]] : 0) | (padding < 1 ? fourth[in[3]] : 0);
  if ((seen | group) & NOT_A_DIGIT) return std::nullopt;
  out[0] = static_cast<uint8_t>(group >> 16);
  out[1] = static_cast<uint8_t>(group >> 8);
  out[2] = static_cast<uint8_t>(group);
  bytes.resize(bytes.size() - padding);
  return bytes;
}

// The compressed text form: Base64 in quotes.
std::string QuotedBase64(std::string_view bytes) {
  std::string text((LengthOf(bytes) + 2) / 3 * 4 + 2, '"');
  EncodeBase64(bytes, text.data() + 1);
  return text;
}

std::optional<std::string> CompressedText(std::string_view text, int level) {
  Deflated deflated;
  return Deflate(text, level, deflated) ? std::optional(QuotedBase64(deflated.stream)) : std::nullopt;
}

// With zlib's own check of the checksum left out, and ours made on the text: nothing when anything is amiss, and
// then the stream is inflated again the checked way, which tells what.
std::optional<std::string> InflateSound(std::string_view input) {
  constexpr size_t CHECKSUM_SIZE = 4;
  constexpr size_t LEAST_ROOM = 1024;
  constexpr size_t MOST_ROOM = CodecUtil::MAX_INFLATED_SIZE + 1;
  try {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    const StreamCloser closer(&stream, inflateEnd);
    if (inflateValidate(&stream, 0) != Z_OK) return std::nullopt;
    stream.next_in = BytesOf(input);
    stream.avail_in = LengthOf(input);
    // Room for the whole text, most often, so that inflate finishes in one call and keeps no window of its own.
    size_t room = std::clamp(input.size() * 8, LEAST_ROOM, MOST_ROOM);
    auto output = std::make_unique_for_overwrite<char[]>(room);
    size_t filled = 0;
    for (;;) {
      stream.next_out = reinterpret_cast<uint8_t*>(output.get()) + filled;
      stream.avail_out = static_cast<uInt>(room - filled);
      const int status = inflate(&stream, Z_FINISH);
      filled = room - stream.avail_out;
      if (status == Z_STREAM_END) break;
      if ((status != Z_BUF_ERROR && status != Z_OK) || stream.avail_out != 0 || room == MOST_ROOM) return std::nullopt;
      const size_t larger = std::min(room * 2, MOST_ROOM);
      auto moved = std::make_unique_for_overwrite<char[]>(larger);
      std::memcpy(moved.get(), output.get(), filled);
      output = std::move(moved);
      room = larger;
    }
    const std::string_view text(output.get(), filled);
    if (text.size() > CodecUtil::MAX_INFLATED_SIZE) return std::nullopt;
    // The checksum is the last that inflate read.
    const size_t read = input.size() - stream.avail_in;
    if (read < CHECKSUM_SIZE) return std::nullopt;
    uint32_t checksum = 0;
    for (const char byte : input.substr(read - CHECKSUM_SIZE, CHECKSUM_SIZE)) {
      checksum = checksum << 8 | static_cast<uint8_t>(byte);
    }
    if (checksum != Adler32(text)) return std::nullopt;
    std::string inflated;
    inflated.reserve(text.size() + JSON_READ_PADDING);
    inflated.assign(text);
    return inflated;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> Inflate(std::string_view input) {
  if (std::optional<std::string> output = InflateSound(input)) return output;
  try {
    z_stream stream{};
    if (const int status = inflateInit(&stream)) throw Error(zError(status));
    const StreamCloser closer(&stream, inflateEnd);
    return Pump<INFLATE_BUFFER_SIZE>(stream, inflate, Z_NO_FLUSH, input, CodecUtil::MAX_INFLATED_SIZE);
  } catch (const std::exception& error) {
    log::Error("Error decompressing bytes : {0}", error.what());
    return std::nullopt;
  }
}

std::optional<std::string> DecodeUnbrokenBase64(std::string_view base64) {
  if (base64.empty()) return "";
  const size_t padding = base64.ends_with("==") ? 2 : base64.ends_with('=') ? 1 : 0;
  // The library would take padding anywhere, and silently drop some characters from the ends.
  if (base64.size() % 4 != 0 || base64.find('=') < base64.size() - padding) return std::nullopt;
  std::string bytes(base64.size() / 4 * 3, '\0');
  if (EVP_DecodeBlock(WritableBytesOf(bytes), BytesOf(base64), LengthOf(base64)) != std::ssize(bytes)) return {};
  bytes.resize(bytes.size() - padding);
  return bytes;
}

// The library would otherwise look the algorithm up by its name at each digest, most of the cost of a short text.
// Fetched once a process and never freed, since any thread may use it until the end; the built-in table serves if
// the fetch fails.
const EVP_MD* Fetched(const char* name, const EVP_MD* builtIn) {
  const EVP_MD* fetched = EVP_MD_fetch(nullptr, name, nullptr);
  return fetched ? fetched : builtIn;
}

std::string Digest(const EVP_MD* algorithm, std::string_view text) {
  uint8_t digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  if (!EVP_Digest(text.data(), text.size(), digest, &length, algorithm, nullptr))
    throw Error("Cannot compute a digest");
  return CodecUtil::ToHashString({digest, length});
}

}  // namespace

std::optional<Bytes> CodecUtil::Compress(const Bytes& bytes) { return Compress(AsText(bytes)); }

std::optional<Bytes> CodecUtil::Compress(std::string_view text) {
  return ToBytes(Deflate(text, Z_DEFAULT_COMPRESSION));
}

std::optional<std::string> CodecUtil::CompressAsString(const Bytes& bytes) { return CompressAsString(AsText(bytes)); }

std::optional<std::string> CodecUtil::CompressAsString(std::string_view text) {
  return CompressedText(text, Z_DEFAULT_COMPRESSION);
}

std::optional<std::string> CodecUtil::CompressAsString(std::string_view text, int level) {
  if (level < Z_NO_COMPRESSION || level > Z_BEST_COMPRESSION) throw Error(Format("No level {0} of deflate", level));
  return CompressedText(text, level);
}

std::optional<Bytes> CodecUtil::Decompress(const Bytes& stream) { return ToBytes(DecompressAsString(stream)); }

std::optional<Bytes> CodecUtil::Decompress(std::string_view data) { return ToBytes(DecompressAsString(data)); }

std::optional<std::string> CodecUtil::DecompressAsString(const Bytes& stream) { return Inflate(AsText(stream)); }

std::optional<std::string> CodecUtil::DecompressAsString(std::string_view data) {
  // Digits alone between the quotes are the string's own value.
  if (data.size() >= 2 && data.front() == '"' && data.back() == '"') {
    if (std::optional<std::string> stream = DecodePlainBase64(data.substr(1, data.size() - 2))) return Inflate(*stream);
  }
  // Read as JSON, since a peer may escape "/" and "=".
  const auto base64 = JsonUtil::FromJson<std::optional<std::string>>(data);
  return base64 ? Inflate(Base64Decode(*base64)) : std::nullopt;
}

std::string CodecUtil::Md5(std::string_view text) {
  static const EVP_MD* const algorithm = Fetched("MD5", EVP_md5());
  return Digest(algorithm, text);
}

std::string CodecUtil::Sha1(std::string_view text) {
  static const EVP_MD* const algorithm = Fetched("SHA1", EVP_sha1());
  return Digest(algorithm, text);
}

std::string CodecUtil::Sha256(std::string_view text) {
  static const EVP_MD* const algorithm = Fetched("SHA256", EVP_sha256());
  return Digest(algorithm, text);
}

std::string CodecUtil::ToHashString(std::span<const uint8_t> bytes) {
  constexpr std::string_view DIGITS = "0123456789abcdef";
  std::string text;
  text.reserve(2 * bytes.size());
  for (const uint8_t byte : bytes) text.append({DIGITS[byte / 16], DIGITS[byte % 16]});
  return text;
}

uint32_t CodecUtil::Adler32(std::string_view text) { return model::Adler32(text); }

std::string CodecUtil::Base64Encode(std::string_view text) {
  std::string base64((LengthOf(text) + 2) / 3 * 4, '\0');
  EncodeBase64(text, base64.data());
  return base64;
}

std::string CodecUtil::Base64Decode(std::string_view base64) {
  if (std::optional<std::string> bytes = DecodePlainBase64(base64)) return std::move(*bytes);
  std::optional<std::string> bytes = DecodeUnbrokenBase64(base64);
  if (!bytes) {
    std::string unbroken(base64);
    std::erase_if(unbroken, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    bytes = DecodeUnbrokenBase64(unbroken);
  }
  if (!bytes) throw FormatError("Invalid Base64");
  return std::move(*bytes);
}

}  // namespace tilehaven::model
