/*
 * Converts between PNG or JPEG bytes and rows of RGBA pixels by way of SDL and SDL_image. Decode
 * has Measure read the size from the header first, so an oversized picture is refused before the
 * decoder allocates for it. SurfaceOver lets SDL work directly on a Bitmap's memory in both
 * directions, and Encode collects the output through a stream that appends to a vector.
 */
#include "engine/render/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

#include "base/error.h"
#include "base/format.h"

namespace tilehaven::engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;

// The length is given because the text holds zero bytes, at which a plain conversion would stop.
// These 16 bytes run up to the header's data, so the width follows at 16 and the height at 20.
constexpr std::string_view PNG_START{"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16};
constexpr std::string_view JPEG_START = "\xff\xd8";

uint32_t ReadBigEndian(std::string_view bytes, size_t offset, size_t length) {
  if (offset + length > bytes.size()) throw FormatError("the picture is cut short");
  uint32_t value = 0;
  // Bytes 0x01 0x2c give 300. Without the cast, a byte from 0x80 up could be a negative char,
  // whose sign bits would overwrite the higher bytes.
  for (const char byte : bytes.substr(offset, length)) value = value << 8 | static_cast<uint8_t>(byte);
  return value;
}

PixelSize CheckedSize(uint32_t width, uint32_t height) {
  if (std::min(width, height) == 0 || std::max(width, height) > Bitmap::LONGEST_SIDE) {
    throw FormatError(Format("a picture of {0} by {1} pixels cannot be used", int64_t{width}, int64_t{height}));
  }
  return {static_cast<int>(width), static_cast<int>(height)};
}

// Walks the segments up to the frame header. Anything that a decoder could read differently is refused.
PixelSize MeasureJpeg(std::string_view bytes) {
  for (size_t at = JPEG_START.size();;) {
    const uint32_t marker = ReadBigEndian(bytes, at, 2);
    if (marker == 0xffff) {
      // Any number of 0xff fill bytes may stand before a marker, so the window slides by one.
      ++at;
    } else if (marker >= 0xffc0 && marker <= 0xffcf && marker != 0xffc4 && marker != 0xffcc) {
      // Marker, segment length and sample precision take five bytes, then comes the height and
      // after it the width.
      return CheckedSize(ReadBigEndian(bytes, at + 7, 2), ReadBigEndian(bytes, at + 5, 2));
    } else if (marker < 0xffc0 || (marker >= 0xffd0 && marker <= 0xffda)) {
      throw FormatError("the picture has no frame header");
    } else {
      // The stored length counts its own two bytes but not the marker's: a segment at 2 with
      // length 16 leads to 20. Each step moves forward, so a file without a frame header ends in
      // an exception, not an endless loop.
      at += 2 + ReadBigEndian(bytes, at + 2, 2);
    }
  }
}

// The surface shares the bitmap's memory.
Surface SurfaceOver(const Bitmap& bitmap) {
  // The bitmap must outlive the surface. The const_cast serves Encode, which hands the surface to
  // savers that read it; Decode writes through it, but into a bitmap of its own that is not const.
  return Surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(bitmap.Pixels().data()), bitmap.Width(),
                                                    bitmap.Height(), 32, bitmap.Width() * 4, SDL_PIXELFORMAT_RGBA32));
}

template <class Save>
std::vector<uint8_t> Encode(const Bitmap& bitmap, Save save) {
  std::vector<uint8_t> bytes;
  SDL_RWops stream{};
  stream.hidden.unknown.data1 = &bytes;
  stream.seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return 0; };
  stream.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
    auto& sink = *static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
    const auto* first = static_cast<const uint8_t*>(data);
    sink.insert(sink.end(), first, first + size * count);
    // SDL 2 expects the number of objects written here, not of bytes.
    return count;
  };
  const Surface surface = SurfaceOver(bitmap);
  if (!surface || save(surface.get(), &stream) != 0) {
    throw Error(Format("cannot encode the picture: {0}", SDL_GetError()));
  }
  return bytes;
}

}  // namespace

Bitmap::Bitmap(int width, int height, Pixel fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

PixelSize Bitmap::Measure(std::string_view encoded) {
  if (encoded.starts_with(JPEG_START)) return MeasureJpeg(encoded);
  if (!encoded.starts_with(PNG_START)) throw FormatError("the data is neither a PNG nor a JPEG picture");
  return CheckedSize(ReadBigEndian(encoded, 16, 4), ReadBigEndian(encoded, 20, 4));
}

Bitmap Bitmap::Decode(std::string_view encoded) {
  const PixelSize size = Measure(encoded);
  const Surface decoded(IMG_Load_RW(SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size())), SDL_TRUE));
  if (!decoded) throw FormatError(Format("cannot decode the picture: {0}", SDL_GetError()));
  Bitmap bitmap(size.width, size.height);
  // With blending on, colours would be multiplied by their alpha over the empty bitmap: a
  // half-transparent red of 255 would come out near 128.
  SDL_SetSurfaceBlendMode(decoded.get(), SDL_BLENDMODE_NONE);
  if (SDL_BlitSurface(decoded.get(), nullptr, SurfaceOver(bitmap).get(), nullptr) != 0) {
    throw FormatError(Format("cannot convert the picture: {0}", SDL_GetError()));
  }
  return bitmap;
}

std::vector<uint8_t> Bitmap::EncodePng() const {
  // The 0 tells SDL_image not to close the stream, which is a local of Encode and has no close
  // function.
  return Encode(*this, [](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SavePNG_RW(surface, stream, 0); });
}

std::vector<uint8_t> Bitmap::EncodeJpeg(int quality) const {
  return Encode(*this, [=](SDL_Surface* surface, SDL_RWops* to) { return IMG_SaveJPG_RW(surface, to, 0, quality); });
}

Pixel Bitmap::At(int x, int y) const {
  // Without the test on x, a value equal to the width would run past the end of the row.
  if (x < 0 || y < 0 || x >= width || y >= height) throw Error(Format("no pixel at {0}, {1}", x, y));
  return Row(y)[x];
}

}  // namespace tilehaven::engine
