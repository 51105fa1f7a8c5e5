// Pixels in memory, and their PNG and JPEG forms.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace tilehaven::engine {

struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  // Channels are clamped.
  static Pixel From(const Color& color) {
    const auto byte = [](float channel) { return static_cast<uint8_t>(Clamp01(channel) * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  }
  bool operator==(const Pixel&) const = default;
};

struct PixelSize {
  int width = 0, height = 0;

  bool operator==(const PixelSize&) const = default;
};

// Rows run from the top, and alpha is straight.
class Bitmap {
 public:
  static constexpr int LONGEST_SIDE = 4096;

  Bitmap() = default;
  Bitmap(int width, int height, Pixel fill = {});

  // These two throw for anything but a PNG or JPEG of at most LONGEST_SIDE. Measure reads only the header.
  static PixelSize Measure(std::string_view encoded);
  static Bitmap Decode(std::string_view encoded);
  std::vector<uint8_t> EncodePng() const;
  std::vector<uint8_t> EncodeJpeg(int quality = 90) const;

  int Width() const { return width; }
  int Height() const { return height; }
  // Throws outside the picture.
  Pixel At(int x, int y) const;
  std::span<Pixel> Row(int y) { return Pixels().subspan(static_cast<size_t>(y) * width, width); }
  std::span<const Pixel> Row(int y) const { return Pixels().subspan(static_cast<size_t>(y) * width, width); }
  std::span<Pixel> Pixels() { return pixels; }
  std::span<const Pixel> Pixels() const { return pixels; }

 private:
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
};

}  // namespace tilehaven::engine
