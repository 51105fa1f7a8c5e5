/*
 * Computes an MD5 digest from one byte per UTF-16 unit of a text. Compute reduces the text to
 * bytes, Md5 pads them and folds each 64-byte block into a four-word state, and that state becomes
 * upper-case hexadecimal. Check runs through Compute, so it also replaces the remembered input and
 * digest.
 */
#include "model/codec/hash_algorithm.h"

#include <array>
#include <bit>
#include <cmath>

#include "base/run_state.h"
#include "base/text.h"
#include "model/codec/codec_util.h"

namespace tilehaven::model {
namespace {

using State = std::array<uint32_t, 4>;
constexpr size_t BLOCK_SIZE = 64;

Bytes LowBytesOfUtf16(std::string_view text) {
  Bytes bytes;
  for (const char32_t character : DecodeUtf8(text)) {
    // A character above 0xFFFF is two UTF-16 units, so it gives two bytes. The surrogate bases
    // 0xD800 and 0xDC00 have zero low bytes and drop out: U+1F600 gives 3D and then 00.
    if (character > 0xFFFF) bytes.push_back(static_cast<uint8_t>((character - 0x10000) >> 10));
    bytes.push_back(static_cast<uint8_t>(character));
  }
  return bytes;
}

template <class Integer>
void AppendLittleEndian(Bytes& bytes, Integer value) {
  for (size_t i = 0; i < sizeof value; ++i) bytes.push_back(static_cast<uint8_t>(value >> 8 * i));
}

// RFC 1321, section 3.4.
void AddBlock(State& state, const uint8_t* block) {
  constexpr int SHIFTS[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
  uint32_t words[16] = {};
  for (size_t i = 0; i < BLOCK_SIZE; ++i) words[i / 4] |= uint32_t{block[i]} << 8 * (i % 4);

  State next = state;
  for (int step = 0; step < 64; ++step) {
    const auto [a, b, c, d] = next;
    const int round = step / 16;
    const uint32_t mixes[] = {(b & c) | (~b & d), (b & d) | (c & ~d), b ^ c ^ d, c ^ (b | ~d)};
    const int wordIndices[] = {step, 5 * step + 1, 3 * step + 5, 7 * step};
    const auto sine = static_cast<uint32_t>(std::abs(std::sin(step + 1.0)) * 0x1p32);
    next = {d, b + std::rotl(a + mixes[round] + words[wordIndices[round] % 16] + sine, SHIFTS[round][step % 4]), b, c};
  }
  for (size_t i = 0; i < state.size(); ++i) state[i] += next[i];
}

Bytes Md5(Bytes message) {
  // Taken before the padding lengthens the message. With 0x80 and these eight bytes, 55 bytes of
  // text fill one block exactly, while 56 need a second.
  const uint64_t bitCount = 8 * uint64_t{message.size()};
  message.push_back(0x80);
  while ((message.size() + sizeof bitCount) % BLOCK_SIZE != 0) message.push_back(0);
  AppendLittleEndian(message, bitCount);

  State state = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
  for (size_t start = 0; start < message.size(); start += BLOCK_SIZE) AddBlock(state, &message[start]);
  Bytes digest;
  for (const uint32_t word : state) AppendLittleEndian(digest, word);
  return digest;
}

}  // namespace

HashAlgorithm& HashAlgorithm::Instance() { return PerRun<HashAlgorithm>(); }

std::string HashAlgorithm::Compute(std::string_view text) {
  lastInput = text;
  lastDigest = ToUpper(CodecUtil::ToHashString(Md5(LowBytesOfUtf16(lastInput))));
  return lastDigest;
}

bool HashAlgorithm::Check(std::string_view text, std::string_view digest) {
  // Copied before Compute overwrites lastDigest, which `digest` may be a view of.
  const std::string expected = ToUpper(digest);
  return Compute(text) == expected;
}

}  // namespace tilehaven::model
