// The marks on a text that is being edited: caret, selection and an input method's unfinished part. Places count
// characters, and may lie past the text's end.
#pragma once

#include <cstddef>

#include "engine/math.h"

namespace tilehaven::engine {

class DrawList;
class TextLayout;

struct TextCursor {
  static constexpr float CARET_WIDTH = 3;

  // Scrolls no further than it takes to bring the caret into the box, and never past the text's ends.
  void ScrollIntoView(const TextLayout& layout, Vec2 box);
  void Draw(DrawList& list, const TextLayout& layout, Vec2 corner, const Color& color) const;

  size_t caret = 0;
  // The selection's other end.
  size_t anchor = 0;
  // How many characters before the caret are unfinished.
  size_t composing = 0;
  bool showsCaret = false;
  Vec2 scroll{0};
};

}  // namespace tilehaven::engine
