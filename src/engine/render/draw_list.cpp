/*
 * Builds the rectangle helpers of DrawList on its virtual AddPolygon. AddQuad passes on one piece
 * and AddSliced each piece that Slices yields, and AddPiece turns them into four corners, so an
 * implementation needs to handle polygons only.
 */
#include "engine/render/draw_list.h"

#include "base/run_state.h"
#include "engine/render/pipeline/slices.h"
#include "engine/render/sprite.h"

namespace tilehaven::engine {
namespace {

void AddPiece(DrawList& list, const Paint& paint, const Slices::Piece& piece, const Color& color) {
  // The corners go round the edge, as a convex polygon must: from (0, 0) to (2, 1) they are (0,
  // 0), (2, 0), (2, 1), (0, 1).
  const auto& [min, max, uvMin, uvMax] = piece;
  const Corner corners[] = {{{min, 0}, uvMin, color},
                            {{max.x, min.y, 0}, {uvMax.x, uvMin.y}, color},
                            {{max, 0}, uvMax, color},
                            {{min.x, max.y, 0}, {uvMin.x, uvMax.y}, color}};
  list.AddPolygon(paint, corners);
}

}  // namespace

void DrawList::AddQuad(const Paint& paint, const Rect& area, const Color& color, const Rect& uv) {
  AddPiece(*this, paint, {area.Min(), area.Max(), uv.Min(), uv.Max()}, color);
}

void DrawList::AddSliced(const Sprite& sprite, const Rect& area, const Color& color, float borderScale, bool additive) {
  for (const Slices::Piece& piece : Slices(sprite, area, borderScale)) {
    AddPiece(*this, {.texture = &sprite, .additive = additive}, piece, color);
  }
}

}  // namespace tilehaven::engine

namespace tilehaven {
INSTANTIATE_PER_RUN(engine::DrawEvents);
}  // namespace tilehaven
