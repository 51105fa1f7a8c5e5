#include "engine/text/label_3d.h"

#include "engine/text/text_painter.h"

namespace tilehaven::engine {

DEFINE_CLASS(Label3D, "Label3D", TEXT_LABEL_FIELDS, FIELD(color), FIELD(box));

void Label3D::Draw(DrawList& list) {
  if (!text.empty()) PaintText(list, Layout(), -box / 2.0f, material.Get(), color, Color::White());
}

}  // namespace tilehaven::engine
