// Takes the flat shapes of one view: a camera's, or the overlay that follows all cameras, whose world units are the
// display's pixels from the bottom left. Shapes are clipped and batched behind it, so callers just add them in
// painting order, every frame. Colours have straight alpha.
#pragma once

#include <compare>
#include <span>

#include "base/event.h"
#include "engine/math.h"

namespace tilehaven::engine {

class Camera;
class Sprite;
class Texture;

struct Paint {
  // Null paints the plain colour.
  const Texture* texture = nullptr;
  bool additive = false;
  // For an AlphaTexture: the value at which the shape ends, and the range of values over which it fades, which is
  // never less than a pixel's worth. The defaults show plain coverage; a distance field takes a softness of 0.
  float edge = 0.5f;
  float softness = 1;
};

struct Corner {
  Vec3 position{0};
  Vec2 uv{0};
  Color color;
};

// Groups are drawn by layer, then order, then from far to near, then as they were begun.
struct SortKey {
  int layer = 0;
  int order = 0;
  float distance = 0;
};

class DrawList {
 public:
  static constexpr Rect WHOLE_TEXTURE{0, 0, 1, 1};

  // Null for the overlay.
  virtual const Camera* ViewCamera() const = 0;
  // Starts a group, with no clip and no transform.
  virtual void BeginGroup(SortKey key) = 0;
  // From the space of the shapes and clips that follow to the world.
  virtual void SetTransform(const Mat4& localToWorld) = 0;

  // A convex polygon of three to eight corners, wound either way.
  virtual void AddPolygon(const Paint& paint, std::span<const Corner> corners) = 0;
  void AddQuad(const Paint& paint, const Rect& area, const Color& color, const Rect& uv = WHOLE_TEXTURE);
  // Stretches only the middle of the sprite. `borderScale` is the size of one of its pixels.
  void AddSliced(const Sprite& sprite, const Rect& area, const Color& color, float borderScale = 1,
                 bool additive = false);

  // Until the matching PopClip, shapes show only within the area, and within every clip pushed before.
  virtual void PushClip(const Rect& area) = 0;
  // The same, and they also take on the sprite's alpha. A `borderScale` above 0 slices it. Of nested masks the
  // innermost gives its shape and the others their rectangles.
  virtual void PushMask(const Sprite& sprite, const Rect& area, float borderScale = 0) = 0;
  virtual void PopClip() = 0;

 protected:
  ~DrawList() = default;
};

// For what is not a Drawable, as canvases are: `PerRun<DrawEvents>().drawing` is raised for each camera's view and then
// for the overlay, only when a frame is really drawn. A listener begins its own groups.
struct DrawEvents {
  Event<DrawList*> drawing;
};

}  // namespace tilehaven::engine
