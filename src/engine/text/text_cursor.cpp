/*
 * Turns places counted in characters into rectangles of an arranged TextLayout. ScrollIntoView
 * shifts the text within its box until the caret shows, and Draw paints selection, underline and
 * caret in that order. Draw does not read the scroll, so it takes effect only if the corner
 * includes it.
 */
#include "engine/text/text_cursor.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/text/text_layout.h"

namespace tilehaven::engine {
namespace {

constexpr float SELECTION_ALPHA = 0.25f;

// Calls mark(Rect) for each line's share of the characters.
void ForEachStretch(const TextLayout& layout, size_t begin, size_t end, auto mark) {
  for (const TextLayout::Line& line : layout.Lines()) {
    const size_t first = std::max(begin, line.begin);
    const size_t last = std::min(end, line.end);
    if (first >= last) continue;
    // CaretAt gives a rectangle of no width at the first letter, which then grows by the advance
    // of each letter.
    Rect stretch = layout.CaretAt(first);
    for (size_t i = first; i < last; ++i) stretch.width += layout.Letters()[i].advance * layout.FittedSize();
    mark(stretch);
  }
}

}  // namespace

void TextCursor::ScrollIntoView(const TextLayout& layout, Vec2 box) {
  if (!layout.Overflows()) {
    scroll = Vec2(0);
    return;
  }
  const Rect start = layout.CaretAt(0);
  const Rect end = layout.CaretAt(layout.Letters().size());
  const Rect place = layout.CaretAt(caret);
  if (layout.Lines().size() == 1) {
    scroll.x = std::min(std::max(scroll.x, box.x - end.x), -start.x);
    // With a box 100 wide, a text from 0 to 150 and the caret at its end, a scroll of 0 becomes
    // -50.
    scroll = {std::max(std::min(scroll.x, box.x - place.x), -place.x), 0};
  } else {
    scroll.y = std::max(std::min(scroll.y, -end.y), box.y - start.Max().y);
    scroll = {0, std::min(std::max(scroll.y, -place.y), box.y - place.Max().y)};
  }
}

void TextCursor::Draw(DrawList& list, const TextLayout& layout, Vec2 corner, const Color& color) const {
  const auto fill = [&](const Rect& area, const Color& ink) {
    list.AddQuad({}, {corner.x + area.x, corner.y + area.y, area.width, area.height}, ink);
  };
  ForEachStretch(layout, std::min(caret, anchor), std::max(caret, anchor),
                 [&](const Rect& stretch) { fill(stretch, color.WithAlpha(color.a * SELECTION_ALPHA)); });
  // The min keeps the unsigned start from wrapping round: caret 2 with 5 composing starts at 0.
  ForEachStretch(layout, caret - std::min(composing, caret), caret,
                 [&](const Rect& stretch) { fill({stretch.x, stretch.y, stretch.width, CARET_WIDTH}, color); });
  if (showsCaret) {
    const Rect place = layout.CaretAt(caret);
    fill({place.x - CARET_WIDTH / 2, place.y, CARET_WIDTH, place.height}, color);
  }
}

}  // namespace tilehaven::engine
