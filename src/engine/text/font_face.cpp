/*
 * Turns characters into glyphs measured in ems and, as a separate step, into pictures in an atlas,
 * using FreeType. A character is first mapped to a glyph index, which leads to a cached entry with
 * its advance; its picture is rendered only when asked for. Index 0 means the font has no such
 * character, and it takes the box path throughout, which also lets a face without a font work.
 */
#include "engine/text/font_face.h"

#include <ft2build.h>

#include <algorithm>
#include <utility>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "base/error.h"

namespace tilehaven::engine {
namespace {

// A tenth of an em before the box, half an em for it and a tenth after.
constexpr float BOX_ADVANCE = 0.7f;
constexpr int EM = GlyphCoverage::PIXELS_PER_EM;

// A hollow rectangle standing on the baseline, since its top equals its height. At an EM of 80 it
// is 40 by 56 with strokes of 5, which leaves a hole of 30 by 46.
GlyphCoverage Box() {
  constexpr int STROKE = EM / 16;
  GlyphCoverage box{.left = EM / 10, .top = EM * 7 / 10, .width = EM / 2, .height = EM * 7 / 10};
  box.values.assign(static_cast<size_t>(box.width) * box.height, UINT8_MAX);
  for (int y = STROKE; y < box.height - STROKE; ++y) {
    std::fill_n(&box.values[y * box.width + STROKE], box.width - 2 * STROKE, 0);
  }
  return box;
}

GlyphCoverage Render(FT_Face face, uint32_t index) {
  // Hinting would bend the shapes towards a pixel grid that they are never shown on.
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) return Box();

  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (std::max(bitmap.width, bitmap.rows) > GlyphCoverage::LARGEST) return Box();
  GlyphCoverage coverage{.left = face->glyph->bitmap_left,
                         .top = face->glyph->bitmap_top,
                         .width = static_cast<int>(bitmap.width),
                         .height = static_cast<int>(bitmap.rows)};
  for (int y = 0; y < coverage.height; ++y) {
    // Rows are pitch bytes apart, which may be more than the width, so each is copied by itself.
    // The copy is needed because the next load overwrites the face's glyph slot.
    const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    coverage.values.insert(coverage.values.end(), row, row + coverage.width);
  }
  return coverage;
}

}  // namespace

struct FontFace::Library {
  ~Library() { FT_Done_FreeType(handle); }

  // From the font's own design units: 1024 in a font of 2048 units per em gives 0.5.
  float ToEms(FT_Long units) const { return static_cast<float>(units) / face->units_per_EM; }

  // The face reads its tables from these as it goes.
  platform::SharedBytes bytes;
  FT_Library handle = nullptr;
  FT_Face face = nullptr;
};

FontFace::FontFace() : library(std::make_unique<Library>()) {}

// Each step in the condition needs the one before it, and FreeType reports failure as nonzero. On
// a throw, the library made by the other constructor is still destroyed.
FontFace::FontFace(platform::SharedBytes bytes) : FontFace() {
  library->bytes = std::move(bytes);
  const auto* data = reinterpret_cast<const FT_Byte*>(library->bytes.Data());
  if (FT_Init_FreeType(&library->handle) ||
      FT_New_Memory_Face(library->handle, data, static_cast<FT_Long>(library->bytes.Size()), 0, &library->face) ||
      !FT_IS_SCALABLE(library->face) || FT_Set_Pixel_Sizes(library->face, 0, EM)) {
    throw Error("it is not a scalable font");
  }
}

FontFace::~FontFace() = default;

// Entries are kept by glyph index, so characters that share a glyph share an entry, and all
// missing ones share the box.
Glyph& FontFace::GlyphFor(char32_t character) {
  const uint32_t index = library->face ? FT_Get_Char_Index(library->face, character) : 0;
  const auto [entry, isNew] = glyphs.try_emplace(index);
  Glyph& glyph = entry->second;
  if (isNew) {
    FT_Fixed advance = 0;
    const bool known = index != 0 && !FT_Get_Advance(library->face, index, FT_LOAD_NO_SCALE, &advance);
    glyph.index = index;
    glyph.advance = known ? library->ToEms(advance) : BOX_ADVANCE;
  }
  return glyph;
}

float FontFace::Kerning(const Glyph& left, const Glyph& right) const {
  if (left.index == 0 || right.index == 0) return 0;
  FT_Vector kerning{};
  FT_Get_Kerning(library->face, left.index, right.index, FT_KERNING_UNSCALED, &kerning);
  return library->ToEms(kerning.x);
}

// Does not look for an earlier picture: each call renders again, adds to the atlas and replaces
// what the glyph held.
const GlyphPicture& FontFace::Rasterize(Glyph& glyph) {
  return glyph.picture.emplace(atlas.Add(Render(library->face, glyph.index)));
}

}  // namespace tilehaven::engine
