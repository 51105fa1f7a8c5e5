// Draws an arranged text: the shadows of all its letters, then their outlines, then the letters themselves.
#pragma once

#include "engine/math.h"

namespace tilehaven::engine {

class DrawList;
class FontMaterial;
class TextLayout;

// `corner` is the bottom left one of the layout's box. `color` is that of letters without a colour tag, and `tint`
// multiplies everything.
void PaintText(DrawList& list, const TextLayout& layout, Vec2 corner, const FontMaterial* material, const Color& color,
               const Color& tint);

}  // namespace tilehaven::engine
