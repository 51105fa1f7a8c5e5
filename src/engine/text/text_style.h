// The settings of a label that decide where its letters go.
#pragma once

#include "base/enum_names.h"

namespace tilehaven::engine {

enum class TextAlign { Left, Center, Right };
ENUM_NAMES(TextAlign, Left, Center, Right);

enum class TextVerticalAlign { Top, Middle, Bottom };
ENUM_NAMES(TextVerticalAlign, Top, Middle, Bottom);

// What becomes of a text that is too large for its rectangle.
enum class TextFit {
  Shrink,    // Down to the smallest size; past that it spills.
  Ellipsis,  // Shrinks too, and then ends in "…".
  Spill,
};
ENUM_NAMES(TextFit, Shrink, Ellipsis, Spill);

struct TextStyle {
  // The height of a Chinese character, in the label's own units.
  float size = 32;
  // The smallest size that fitting may choose; 0 stands for 60% of `size`.
  float minSize = 0;
  TextFit fit = TextFit::Shrink;
  TextAlign align = TextAlign::Center;
  TextVerticalAlign valign = TextVerticalAlign::Middle;
  bool wrap = true;
  bool richText = true;
  // These two are fractions of the size.
  float lineHeight = 1.25f;
  float spacing = 0;

  bool operator==(const TextStyle&) const = default;
};

}  // namespace tilehaven::engine
