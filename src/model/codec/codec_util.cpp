#include "model/codec/codec_util.h"

#define ZLIB_CONST
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "base/format.h"
#include "base/log.h"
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

// A zlib stream of stored blocks, each as long as the format allows: nothing to search, so it is written here.
std::string Store(std::string_view input) {
  constexpr size_t LONGEST_BLOCK = 0xFFFF;
  const uLong checksum = adler32_z(adler32_z(0, nullptr, 0), BytesOf(input), input.size());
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
  for (const int shift : {24, 16, 8, 0}) stream += static_cast<char>(checksum >> shift);
  return stream;
}

std::optional<std::string> Deflate(std::string_view input, int level) {
  try {
    const int length = LengthOf(input);
    if (level == Z_NO_COMPRESSION) return Store(input);
    z_stream stream{};
    if (const int status = deflateInit(&stream, level)) throw Error(zError(status));
    const StreamCloser closer(&stream, deflateEnd);
    // Room for the whole stream at once, which deflate writes as it would in pieces.
    std::string output(deflateBound(&stream, input.size()), '\0');
    stream.next_in = BytesOf(input);
    stream.avail_in = length;
    stream.next_out = WritableBytesOf(output);
    stream.avail_out = static_cast<uInt>(output.size());
    if (const int status = deflate(&stream, Z_FINISH); status != Z_STREAM_END) {
      throw Error(stream.msg ? stream.msg : zError(status));
    }
    output.resize(output.size() - stream.avail_out);
    return output;
  } catch (const std::exception& error) {
    log::Error("Error compressing bytes : {0}", error.what());
    return std::nullopt;
  }
}

// The compressed text form: Base64 in quotes.
std::string QuotedBase64(std::string_view bytes) {
  std::string text((LengthOf(bytes) + 2) / 3 * 4 + 2, '"');
  EVP_EncodeBlock(reinterpret_cast<uint8_t*>(text.data() + 1), BytesOf(bytes), LengthOf(bytes));
  text.back() = '"';
  return text;
}

std::optional<std::string> CompressedText(std::string_view text, int level) {
  const std::optional<std::string> stream = Deflate(text, level);
  return stream ? std::optional(QuotedBase64(*stream)) : std::nullopt;
}

std::optional<std::string> Inflate(std::string_view input) {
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
  // Read as JSON, since a peer may escape "/" and "=".
  const auto base64 = JsonUtil::FromJson<std::optional<std::string>>(data);
  return base64 ? Inflate(Base64Decode(*base64)) : std::nullopt;
}

std::string CodecUtil::Md5(std::string_view text) { return Digest(EVP_md5(), text); }

std::string CodecUtil::Sha1(std::string_view text) { return Digest(EVP_sha1(), text); }

std::string CodecUtil::Sha256(std::string_view text) { return Digest(EVP_sha256(), text); }

std::string CodecUtil::ToHashString(std::span<const uint8_t> bytes) {
  constexpr std::string_view DIGITS = "0123456789abcdef";
  std::string text;
  text.reserve(2 * bytes.size());
  for (const uint8_t byte : bytes) text.append({DIGITS[byte / 16], DIGITS[byte % 16]});
  return text;
}

std::string CodecUtil::Base64Encode(std::string_view text) {
  std::string base64((LengthOf(text) + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(WritableBytesOf(base64), BytesOf(text), LengthOf(text));
  return base64;
}

std::string CodecUtil::Base64Decode(std::string_view base64) {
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
