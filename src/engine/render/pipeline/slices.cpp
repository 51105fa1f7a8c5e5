/*
 * Cuts the area at four stops on each axis and pairs every stop with its place in the sprite, so
 * that the corners keep the border's proportions while the middle stretches.
 */
#include "engine/render/pipeline/slices.h"

#include "engine/render/sprite.h"

namespace tilehaven::engine {

Slices::Slices(const Sprite& sprite, const Rect& area, float borderScale) {
  const Vec4 border = borderScale > 0 ? sprite.Border() : Vec4(0);
  const Vec2 low(border.x, border.y);
  const Vec2 high(border.z, border.w);
  for (int axis = 0; axis < 2; ++axis) {
    const float both = low[axis] + high[axis];
    // A border of 10 on both sides in an area 10 wide brings the scale down to 0.5, and both axes
    // then use it.
    if (both > 0) borderScale = std::min(borderScale, area.Size()[axis] / both);
  }
  const Vec2 innerMin = area.Min() + low * borderScale;
  const Vec2 stops[] = {area.Min(), innerMin, glm::max(innerMin, area.Max() - high * borderScale), area.Max()};
  const Vec2 uvs[] = {Vec2(0), low / sprite.Size(), 1.0f - high / sprite.Size(), Vec2(1)};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Without a border only the middle piece is left, and it covers the whole area.
      if (stops[x + 1].x <= stops[x].x || stops[y + 1].y <= stops[y].y) continue;
      pieces[count++] = {{stops[x].x, stops[y].y},
                         {stops[x + 1].x, stops[y + 1].y},
                         {uvs[x].x, uvs[y].y},
                         {uvs[x + 1].x, uvs[y + 1].y}};
    }
  }
}

}  // namespace tilehaven::engine
