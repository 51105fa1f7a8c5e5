// One typeface: the measures of its glyphs, and their pictures as distance fields, which stay sharp at any size. All
// lengths are in ems, that is, in fractions of the text's size.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/text/glyph_atlas.h"
#include "platform/bytes.h"

namespace tilehaven::engine {

struct Glyph {
  // In the typeface; 0 for a character that it lacks.
  uint32_t index = 0;
  float advance = 0;
  // Made when the glyph is first drawn.
  std::optional<GlyphPicture> picture;
};

class FontFace {
 public:
  // A face without glyphs.
  FontFace();
  // Throws when the bytes are no scalable font.
  explicit FontFace(platform::SharedBytes bytes);
  ~FontFace();

  // The glyph lives as long as the face. A character that the face lacks gets a box.
  Glyph& GlyphFor(char32_t character);
  float Kerning(const Glyph& left, const Glyph& right) const;
  const GlyphPicture& PictureOf(Glyph& glyph) { return glyph.picture ? *glyph.picture : Rasterize(glyph); }
  const GlyphAtlas& Atlas() const { return atlas; }

 private:
  struct Library;

  const GlyphPicture& Rasterize(Glyph& glyph);

  std::unique_ptr<Library> library;
  std::unordered_map<uint32_t, Glyph> glyphs;
  GlyphAtlas atlas;
};

}  // namespace tilehaven::engine
