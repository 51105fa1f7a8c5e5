/*
 * Keeps the size of textures and the values of alpha textures, whose version tells the store when
 * to upload them again.
 */
#include "engine/render/texture.h"

#include <algorithm>

namespace tilehaven::engine {

DEFINE_CLASS(Texture, "Texture");
DEFINE_CLASS(RenderTexture, "RenderTexture");
DEFINE_CLASS(AlphaTexture, "AlphaTexture");

// Sizes below 1 are raised to 1, so dividing by them is always possible.
Texture::Texture(int width, int height) : width(std::max(width, 1)), height(std::max(height, 1)) {}

AlphaTexture::AlphaTexture(int width, int height)
    : Texture(width, height), values(static_cast<size_t>(Width()) * Height()) {}

Rect AlphaTexture::Write(int x, int y, int columns, std::span<const uint8_t> block) {
  const int rows = columns > 0 ? static_cast<int>(block.size()) / columns : 0;
  if (x < 0 || y < 0 || x + columns > Width() || y + rows > Height()) throw Error("the block does not fit the texture");
  for (int row = 0; row < rows; ++row) {
    std::copy_n(block.begin() + row * columns, columns, values.begin() + (y + row) * Width() + x);
  }
  ++version;
  // Rows are stored top first but the returned uv area counts from the bottom: 2 rows written at y
  // = 0 into a height of 8 start at 6 / 8.
  const Vec2 corner = Vec2(x, Height() - y - rows) / Size();
  const Vec2 extent = Vec2(columns, rows) / Size();
  return {corner.x, corner.y, extent.x, extent.y};
}

}  // namespace tilehaven::engine
