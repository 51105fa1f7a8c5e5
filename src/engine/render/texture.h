// Whatever can be painted onto a shape. Textures know nothing of the graphics card: the renderer fetches their pixels
// when it first draws them. Texture coordinates run from (0, 0) at the bottom left to (1, 1).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/content/asset.h"

namespace tilehaven::engine {

class Texture : public Asset {
  DECLARE_CLASS(Texture, Asset);

  int Width() const { return width; }
  int Height() const { return height; }
  Vec2 Size() const { return {width, height}; }

 protected:
  Texture(int width, int height);

 private:
  int width;
  int height;
};

// What a camera draws into in place of the display. It is freed with its last holder.
class RenderTexture final : public Texture {
  DECLARE_CLASS(RenderTexture, Texture);

  RenderTexture(int width, int height) : Texture(width, height) {}
};

// One channel of coverage or distance, filled piece by piece: a page of glyphs. It starts at zero.
class AlphaTexture final : public Texture {
  DECLARE_CLASS(AlphaTexture, Texture);

  // In a distance field, the number of pixels over which values rise from 0 to 1.
  static constexpr int DISTANCE_RANGE = 24;

  AlphaTexture(int width, int height);

  // Copies rows of `columns` values, top row first, to (x, y) from the top left. Returns their texture coordinates.
  // Throws when they do not fit.
  Rect Write(int x, int y, int columns, std::span<const uint8_t> block);

  std::span<const uint8_t> Values() const { return values; }
  // Rises with each write.
  int64_t Version() const { return version; }

 private:
  std::vector<uint8_t> values;
  int64_t version = 0;
};

}  // namespace tilehaven::engine
