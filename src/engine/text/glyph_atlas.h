// Turns glyphs into distance fields and packs them into texture pages. A value of one half lies on a glyph's edge, and
// values fall with the distance outside it, so one picture serves every size, weight, outline and shadow.
#pragma once

#include <cstdint>
#include <vector>

#include "base/shared.h"
#include "engine/math.h"

namespace tilehaven::engine {

class AlphaTexture;

// How much of each pixel a glyph covers, top row first.
struct GlyphCoverage {
  static constexpr int PIXELS_PER_EM = 120;
  static constexpr unsigned LARGEST = 4 * PIXELS_PER_EM;

  // From the pen to the top left corner, with y up.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> values;
};

struct GlyphPicture {
  // Empty for a glyph that draws nothing.
  Shared<AlphaTexture> page;
  // From the pen, in ems. It reaches `GlyphAtlas::REACH` past the glyph on every side.
  Rect area;
  Rect uv;
};

class GlyphAtlas {
 public:
  // The distance from the edge, in ems, at which a value reaches 0 or 1.
  static constexpr float REACH = 0.2f;

  GlyphPicture Add(const GlyphCoverage& coverage);
  int PageCount() const { return pageCount; }

 private:
  Shared<AlphaTexture> page;
  int pageCount = 0;
  // Pages fill row by row; this is the first free place.
  int x = 0;
  int y = 0;
  int rowHeight = 0;
};

}  // namespace tilehaven::engine
