// What tests of drawing share.
#pragma once

#include <gmock/gmock.h>

#include "engine/render/sprite.h"

namespace tilehaven::engine {

inline constexpr Pixel BLACK{0, 0, 0, 255};
inline constexpr Pixel WHITE{255, 255, 255, 255};
inline constexpr Pixel RED{255, 0, 0, 255};
inline constexpr Pixel GREEN{0, 255, 0, 255};
inline constexpr Pixel BLUE{0, 0, 255, 255};

// GoogleTest finds this by the namespace of Pixel, so it has to stay in that one. The plus signs
// turn bytes into numbers, which would print as characters otherwise.
inline void PrintTo(const Pixel& pixel, std::ostream* out) {
  *out << +pixel.r << ' ' << +pixel.g << ' ' << +pixel.b << ' ' << +pixel.a;
}

// Alpha is not compared. Four steps a channel leave room for rounding in blends and for JPEG.
MATCHER_P(LooksLike, expected, "") {
  return std::abs(arg.r - expected.r) <= 4 && std::abs(arg.g - expected.g) <= 4 && std::abs(arg.b - expected.b) <= 4;
}

// From the bottom left, as the screen counts.
inline Pixel PixelAt(const Bitmap& picture, int x, int y) { return picture.At(x, picture.Height() - 1 - y); }

inline Shared<Sprite> Solid(Pixel color, int side = 8) { return MakeShared<Sprite>(Bitmap(side, side, color)); }

}  // namespace tilehaven::engine
