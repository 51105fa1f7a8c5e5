// Compression, Base64 and digests. Any thread may call them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/codec/bytes.h"

namespace tilehaven::model {

class CodecUtil {
 public:
  // A stream that inflates to more counts as corrupt. A whole match is a few hundred kilobytes.
  static constexpr size_t MAX_INFLATED_SIZE = 16 << 20;

  // A zlib stream, or nothing after logging the failure.
  static std::optional<Bytes> Compress(const Bytes& bytes);
  static std::optional<Bytes> Compress(std::string_view text);
  // The same stream as a JSON string of Base64, its two quotes included.
  static std::optional<std::string> CompressAsString(const Bytes& bytes);
  static std::optional<std::string> CompressAsString(std::string_view text);
  // The same at another level of deflate, from 0 (stored, no compression) to 9; every level inflates alike.
  static std::optional<std::string> CompressAsString(std::string_view text, int level);

  // A stream that does not inflate is logged and gives nothing. `data` is what CompressAsString gives, or "null",
  // which gives nothing; any other text throws FormatError.
  static std::optional<Bytes> Decompress(const Bytes& stream);
  static std::optional<Bytes> Decompress(std::string_view data);
  static std::optional<std::string> DecompressAsString(const Bytes& stream);
  static std::optional<std::string> DecompressAsString(std::string_view data);

  // In lower-case hexadecimal.
  static std::string Md5(std::string_view text);
  static std::string Sha1(std::string_view text);
  static std::string Sha256(std::string_view text);
  static std::string ToHashString(std::span<const uint8_t> bytes);

  // The checksum that ends a zlib stream.
  static uint32_t Adler32(std::string_view text);

  static std::string Base64Encode(std::string_view text);
  // White space is skipped. Anything else that is not padded, standard Base64 throws FormatError.
  static std::string Base64Decode(std::string_view base64);
};

}  // namespace tilehaven::model
