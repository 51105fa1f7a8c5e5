#include "engine/text/text_painter.h"

#include <algorithm>
#include <array>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/text/font_face.h"
#include "engine/text/line_breaks.h"
#include "engine/text/text_layout.h"

namespace tilehaven::engine {
namespace {

constexpr float ITALIC_SLANT = 0.2f;
constexpr float VALUE_PER_EM = 0.5f / GlyphAtlas::REACH;
// Further out the distance field ends, and its square edge would show.
constexpr float WIDEST_GROWTH = GlyphAtlas::REACH * 0.9f;
// The room that a quad leaves around its shape for smoothing the edge, in ems: half a pixel of the smallest text.
constexpr float FRINGE = 0.07f;
// Chinese characters take only this much of a weight, or their close strokes would run together.
constexpr float IDEOGRAPH_WEIGHT = 0.4f;
// The heights above the baseline between which a gradient runs, in ems.
constexpr float GRADIENT_BOTTOM = 0;
constexpr float GRADIENT_TOP = 0.75f;

// One coat over all letters. Lengths are in ems.
struct Coat {
  Color top;
  Color bottom;
  float weight = 0;
  float outline = 0;
  float blur = 0;
  Vec2 offset{0};
  // Whether colour tags replace its colours.
  bool isFace = false;
};

class Painter {
 public:
  Painter(DrawList& list, const TextLayout& layout, Vec2 corner, const Color& tint)
      : list(list), layout(layout), corner(corner), tint(tint) {}

  void Apply(const Coat& coat) const {
    for (const TextLayout::Line& line : layout.Lines()) {
      Vec2 pen = corner + line.origin;
      for (const TextLayout::Letter& letter : layout.Letters().subspan(line.begin, line.end - line.begin)) {
        if (letter.glyph) Apply(coat, letter, pen);
        pen.x += letter.advance * layout.FittedSize();
      }
      if (line.isCut) Apply(coat, layout.Ellipsis(), pen);
    }
  }

 private:
  void Apply(const Coat& coat, const TextLayout::Letter& letter, Vec2 pen) const {
    const GlyphPicture& picture = layout.Face().PictureOf(*letter.glyph);
    if (!picture.page) return;

    Color top = coat.top;
    Color bottom = coat.bottom;
    if (letter.color) top = bottom = coat.isFace ? *letter.color : top.WithAlpha(top.a * letter.color->a);

    float weight = coat.weight + (letter.bold ? TextLayout::BOLD_WEIGHT : 0);
    if (IsIdeographic(letter.code)) weight *= IDEOGRAPH_WEIGHT;
    const float growth = std::min(weight + coat.outline, WIDEST_GROWTH - coat.blur / 2);
    // The picture's margin is cut down to what this coat needs, which saves most of the overdraw.
    const Vec2 trim = std::max(GlyphAtlas::REACH - growth - coat.blur / 2 - FRINGE, 0.0f) / picture.area.Size();
    const float size = letter.scale * layout.FittedSize();
    pen.x += letter.inset * layout.FittedSize();

    const auto cornerAt = [&](float across, float up) {
      const Vec2 part{across, up};
      Vec2 place = picture.area.Min() + picture.area.Size() * part;
      const Color color = Lerp(bottom, top, Clamp01((place.y - GRADIENT_BOTTOM) / (GRADIENT_TOP - GRADIENT_BOTTOM)));
      if (letter.italic) place.x += (place.y - TextLayout::MIDDLE) * ITALIC_SLANT;
      return Corner{Vec3(pen + (place + coat.offset) * size, 0), picture.uv.Min() + picture.uv.Size() * part,
                    color * tint};
    };
    const std::array corners{cornerAt(trim.x, trim.y), cornerAt(1 - trim.x, trim.y), cornerAt(1 - trim.x, 1 - trim.y),
                             cornerAt(trim.x, 1 - trim.y)};
    list.AddPolygon(
        {.texture = picture.page.Get(), .edge = 0.5f - growth * VALUE_PER_EM, .softness = coat.blur * VALUE_PER_EM},
        corners);
  }

  DrawList& list;
  const TextLayout& layout;
  Vec2 corner;
  Color tint;
};

}  // namespace

void PaintText(DrawList& list, const TextLayout& layout, Vec2 corner, const FontMaterial* material, const Color& color,
               const Color& tint) {
  const float alpha = color.a * tint.a;
  if (!(alpha > 0)) return;
  const Painter painter(list, layout, corner, tint.WithAlpha(alpha));
  const Color opaque = color.WithAlpha(1);
  if (!material) return painter.Apply({.top = opaque, .bottom = opaque, .isFace = true});

  // What lies under the letters fades sooner than they do, or it would show through and muddy them.
  const Painter underneath(list, layout, corner, tint.WithAlpha(alpha * alpha));
  const float weight = material->weight;
  const float outline = material->outline;
  if (const Color& shadow = material->shadowColor; shadow.a > 0) {
    underneath.Apply({shadow, shadow, weight, outline, material->shadowBlur, material->shadowOffset});
  }
  if (outline > 0) underneath.Apply({material->outlineColor, material->outlineColor, weight, outline});
  painter.Apply({.top = opaque * material->top, .bottom = opaque * material->bottom, .weight = weight, .isFace = true});
}

}  // namespace tilehaven::engine
