#include "engine/text/label.h"

#include "engine/render/draw_list.h"
#include "engine/text/text_painter.h"

namespace tilehaven::engine {

DEFINE_CLASS(Label, "Label", TEXT_LABEL_FIELDS);

float Label::PreferredLength(Axis axis) {
  return axis == HORIZONTAL ? Measured().PreferredWidth() : Measured().PreferredHeight(Area().Width());
}

void Label::Draw(DrawList& list, const Rect& area, Color tint) {
  if (!cursor) {
    if (!text.empty()) PaintText(list, Layout(), area.Min(), material.Get(), GetColor(), tint);
    return;
  }
  const TextLayout& arranged = Layout();
  cursor->ScrollIntoView(arranged, area.Size());
  const Vec2 corner = area.Min() + cursor->scroll;
  list.PushClip(Insets{.left = -TextCursor::CARET_WIDTH, .right = -TextCursor::CARET_WIDTH}.Shrink(area));
  cursor->Draw(list, arranged, corner, GetColor() * tint);
  PaintText(list, arranged, corner, material.Get(), GetColor(), tint);
  list.PopClip();
}

}  // namespace tilehaven::engine
