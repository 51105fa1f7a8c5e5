/*
 * Brings polygons into clip space, cuts them to the pushed clips and hands what is left to the
 * batcher. A polygon under a mask goes through AddMasked, which cuts it once more for each slice
 * of the mask's sprite. BeginGroup resets the transform and drops the clips, so both must be set
 * again after it.
 */
#include "engine/render/pipeline/shape_painter.h"

#include <algorithm>
#include <glm/gtc/matrix_access.hpp>
#include <glm/matrix.hpp>

#include "engine/render/sprite.h"

namespace tilehaven::engine {
namespace {

// Without z, a flat area maps to x, y and w by a 3 by 3 matrix, and can be cut without dividing by
// w.
Vec3 Flatten(const Vec4& clipPosition) { return {clipPosition.x, clipPosition.y, clipPosition.w}; }

Pixel Mix(Pixel from, Pixel to, float amount) {
  const auto mix = [=](int a, int b) { return static_cast<uint8_t>(a + (b - a) * Clamp01(amount) + 0.5f); };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

Vertex Mix(const Vertex& from, const Vertex& to, float amount) {
  return {Lerp(from.position, to.position, amount), Lerp(from.uv, to.uv, amount), Vec2(0),
          Mix(from.color, to.color, amount), from.extra};
}

// Light that hides nothing behind it is added to it.
Pixel Premultiplied(const Color& color, bool additive) {
  const float alpha = Clamp01(color.a);
  return Pixel::From({color.r * alpha, color.g * alpha, color.b * alpha, additive ? 0 : alpha});
}

}  // namespace

struct ShapePainter::Polygon {
  std::span<Vertex> Corners() { return {corners.data(), count}; }

  void Add(const Vertex& corner) {
    if (count < corners.size()) corners[count++] = corner;
  }

  // Keeps what lies on the positive side of a line. A line that is not a number keeps nothing.
  void Cut(Vec3 line) {
    std::array<float, MOST_CORNERS> sides;
    size_t inside = 0;
    for (size_t i = 0; i < count; ++i) {
      sides[i] = glm::dot(line, Flatten(corners[i].position));
      inside += sides[i] >= 0;
    }
    if (inside == 0) count = 0;
    if (inside == count) return;

    const Polygon whole = *this;
    count = 0;
    for (size_t i = 0; i < whole.count; ++i) {
      const size_t next = (i + 1) % whole.count;
      if (sides[i] >= 0) Add(whole.corners[i]);
      if ((sides[i] >= 0) != (sides[next] >= 0)) {
        // Where the line crosses: sides of 3 and -1 give 3 / 4. One is negative and the other not,
        // so the divisor is never 0.
        Add(Mix(whole.corners[i], whole.corners[next], sides[i] / (sides[i] - sides[next])));
      }
    }
  }

  void CutTo(const glm::mat3& toLocal, Vec2 min, Vec2 max) {
    const Vec3 w = glm::row(toLocal, 2);
    for (int axis = 0; axis < 2 && count > 0; ++axis) {
      // The same as local x / z >= min, with z multiplied out.
      Cut(glm::row(toLocal, axis) - min[axis] * w);
      Cut(max[axis] * w - glm::row(toLocal, axis));
    }
  }

  // A cut adds at most one corner to a convex polygon, so a quad under four rectangles, a mask's
  // slice included, needs at most 4 + 16. Add drops any beyond.
  static constexpr size_t MOST_CORNERS = 20;

  std::array<Vertex, MOST_CORNERS> corners;
  size_t count = 0;
};

void ShapePainter::Begin(const View& newView) {
  view = newView;
  BeginGroup({});
}

void ShapePainter::BeginGroup(SortKey key) {
  batcher.BeginGroup(key);
  localToClip = view.worldToClip;
  clips.clear();
}

// Clips pushed earlier keep the transform they were pushed under.
void ShapePainter::SetTransform(const Mat4& localToWorld) { localToClip = view.worldToClip * localToWorld; }

void ShapePainter::AddPolygon(const Paint& paint, std::span<const Corner> corners) {
  if (std::ranges::none_of(corners, [](const Corner& corner) { return corner.color.a > 0; })) return;

  const Pixel edge = Pixel::From({paint.edge, paint.softness, 0, 0});
  Polygon polygon;
  for (const Corner& corner : corners) {
    polygon.Add({localToClip * Vec4(corner.position, 1), corner.uv, Vec2(0),
                 Premultiplied(corner.color, paint.additive), edge});
  }
  for (const Clip& clip : clips) polygon.CutTo(clip.toLocal, clip.area.Min(), clip.area.Max());
  // Before the texture is placed, so that a long list decodes only the pictures that show.
  if (polygon.count == 0) return;

  const Placement placement = textures.Place(paint.texture);
  DrawState state{placement.texture, 0, placement.isAlpha ? Shading::Glyph : Shading::Plain, !placement.isOpaque};
  for (Vertex& corner : polygon.Corners()) {
    corner.uv = placement.Map(corner.uv);
    // Additive corners have alpha 0, and so blend as well.
    state.blend |= corner.color.a != 255;
  }

  // Of nested masks the innermost lends its picture; the outer ones still cut to their areas.
  const auto masked = std::find_if(clips.rbegin(), clips.rend(), [](const Clip& clip) { return clip.mask.texture; });
  if (masked == clips.rend()) {
    batcher.AddConvex(state, polygon.Corners());
  } else {
    AddMasked(state, polygon, *masked);
  }
}

void ShapePainter::AddMasked(DrawState state, const Polygon& polygon, const Clip& clip) {
  state.mask = clip.mask.texture;
  state.blend = true;
  for (const Slices::Piece& piece : clip.slices) {
    Polygon part = polygon;
    part.CutTo(clip.toLocal, piece.min, piece.max);
    for (Vertex& corner : part.Corners()) {
      const Vec3 local = clip.toLocal * Flatten(corner.position);
      // In a piece from 10 to 30, a corner at 25 has a share of 0.75, which for uvs from 0.2 to
      // 0.4 gives 0.35.
      const Vec2 share = (Vec2(local) / local.z - piece.min) / (piece.max - piece.min);
      corner.maskUv = clip.mask.Map(glm::mix(piece.uvMin, piece.uvMax, share));
    }
    batcher.AddConvex(state, part.Corners());
  }
}

void ShapePainter::PushClip(const Rect& area) {
  // The area lies at z = 0 of the current transform, so the z column is left out.
  const glm::mat3 toClip(Flatten(localToClip[0]), Flatten(localToClip[1]), Flatten(localToClip[3]));
  // What is scaled to nothing has no inverse, and shows nothing.
  const bool isFlat = glm::determinant(toClip) == 0;
  // The rectangle of -1 ends before it starts, so nothing passes the cuts.
  clips.push_back({isFlat ? glm::mat3(1) : glm::inverse(toClip), isFlat ? Rect{0, 0, -1, -1} : area});
}

void ShapePainter::PushMask(const Sprite& sprite, const Rect& area, float borderScale) {
  PushClip(area);
  clips.back().mask = textures.Place(&sprite);
  clips.back().slices = Slices(sprite, area, borderScale);
}

void ShapePainter::PopClip() {
  // BeginGroup may have cleared the clips already, and then there is nothing to take.
  if (!clips.empty()) clips.pop_back();
}

}  // namespace tilehaven::engine
