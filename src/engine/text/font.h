// The two assets that decide how a label looks: the typeface, and the finish that is put on its letters.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "engine/content/asset.h"
#include "engine/content/loaders.h"

namespace tilehaven::engine {

class FontFace;

class Font final : public Asset {
  DECLARE_CLASS(Font, Asset);

  static constexpr std::string_view DEFAULT_ADDRESS = "fonts/wqy-microhei";

  explicit Font(ContentFile file) : file(std::move(file)) {}

  // What a label without a font uses.
  static const Font& Default();

  // Opened on first use. A file that cannot be read is warned of once, and all its characters show as boxes.
  const std::shared_ptr<FontFace>& Face() const;

 private:
  ContentFile file;
  mutable std::shared_ptr<FontFace> face;
};

// Lengths are fractions of the text's size, so one material serves every size. Weight, outline and half of the blur
// together reach at most 0.18.
class FontMaterial final : public Asset {
  DECLARE_CLASS(FontMaterial, Asset);

  // How far strokes grow on each side; 0.02 is bold.
  float weight = 0;
  // The letters fade from one to the other, multiplied by the label's colour.
  Color top;
  Color bottom;
  float outline = 0;
  Color outlineColor = Color::Black();
  Color shadowColor = Color::Clear();
  Vec2 shadowOffset{0, -0.06f};
  float shadowBlur = 0.06f;
};

}  // namespace tilehaven::engine
