/*
 * Passes the text and its settings to the layout on each request; Set and Arrange skip unchanged
 * work.
 */
#include "engine/text/text_label.h"

namespace tilehaven::engine {

TextLayout& TextLabel::Measured() {
  layout.Set(text, style, (font ? *font : Font::Default()).Face(), material ? material->weight : 0);
  return layout;
}

const TextLayout& TextLabel::Layout() {
  Measured().Arrange(BoxSize());
  return layout;
}

}  // namespace tilehaven::engine
