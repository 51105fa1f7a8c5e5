// The up to nine pieces in which a sprite covers an area without stretching its border.
#pragma once

#include <array>

#include "engine/math.h"

namespace tilehaven::engine {

class Sprite;

class Slices {
 public:
  // Corners rather than sizes, so that neighbours share their edges exactly.
  struct Piece {
    Vec2 min, max, uvMin, uvMax;
  };

  Slices() = default;
  // `borderScale` is the size of a pixel of the border. The border shrinks evenly when the area is too small for it.
  Slices(const Sprite& sprite, const Rect& area, float borderScale);

  const Piece* begin() const { return pieces.data(); }
  const Piece* end() const { return pieces.data() + count; }

 private:
  std::array<Piece, 9> pieces;
  size_t count = 0;
};

}  // namespace tilehaven::engine
