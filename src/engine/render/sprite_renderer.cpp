/*
 * Lays the sprite out around its pivot in local units and adds it to the list as one quad or as
 * slices.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/draw_list.h"

namespace tilehaven::engine {

DEFINE_CLASS(SpriteRenderer, "SpriteRenderer", FIELD(sprite), FIELD(color), FIELD(size), FIELD(pivot),
             FIELD(pixelsPerUnit), FIELD(sliced), FIELD(additive), FIELD(cropped));

Vec2 SpriteRenderer::Size() const { return size.value_or(sprite ? sprite->Size() / pixelsPerUnit : Vec2(0)); }

void SpriteRenderer::Draw(DrawList& list) {
  if (!sprite) return;
  const Vec2 extent = Size();
  // With the pivot at 0.5 and an extent of 4 by 2, the area starts at (-2, -1).
  const Rect area{-pivot.x * extent.x, -pivot.y * extent.y, extent.x, extent.y};
  if (cropped) {
    // The list works in the object's own space, so the clip moves back by as much as the object
    // moved: 3 to the right puts it 3 to the left, where it stays put for the parent.
    const Vec3 slid = Owner().LocalPosition();
    list.PushClip({area.x - slid.x, area.y - slid.y, area.width, area.height});
  }
  if (sliced) {
    list.AddSliced(*sprite, area, color, 1 / pixelsPerUnit, additive);
  } else {
    list.AddQuad({.texture = sprite.Get(), .additive = additive}, area, color);
  }
  if (cropped) list.PopClip();
}

}  // namespace tilehaven::engine
