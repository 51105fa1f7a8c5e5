/*
 * Walks a canvas's tree and hands its visible graphics to a draw list, each object before its
 * children. PaintCanvas starts the tint with the alpha of the groups above the canvas, and
 * PaintObject carries it down along with the squeeze of pressed controls and the current clip.
 * That state is passed by value, so a change made for one branch does not reach its siblings. A
 * clip that is pushed stays on the list until the object's children are done.
 */
#include "engine/canvas/canvas_painter.h"

#include <glm/ext/matrix_transform.hpp>

#include "engine/canvas/canvas_parts.h"
#include "engine/canvas/controls/control.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/mask.h"
#include "engine/render/draw_list.h"

namespace tilehaven::engine {
namespace {

// A box in the world.
struct Bounds {
  Bounds(const Mat4& transform, const Rect& area) {
    const Vec3 center = transform * Vec4(area.Center(), 0, 1);
    // Half the sum of the absolute axes gives a box that encloses the rectangle however it is
    // turned: 100x100 turned by 45 degrees reaches about 70.7 each way.
    const Vec3 reach = (glm::abs(transform[0] * area.width) + glm::abs(transform[1] * area.height)) / 2.0f;
    min = center - reach;
    max = center + reach;
  }

  // With room to spare, since a label may spill out of its rectangle.
  bool IsFarFrom(const Bounds& other) const {
    const Vec3 gap = glm::max(other.min - max, min - other.max);
    // A gap is negative on an axis where the boxes overlap. One axis with a gap above a quarter of
    // this box's diagonal is enough: for a diagonal of 1000, more than 250.
    return std::max({gap.x, gap.y, gap.z}) > glm::distance(min, max) / 4;
  }

  Vec3 min;
  Vec3 max;
};

// What an object hands down to its children.
struct Inherited {
  Color tint;
  std::optional<Mat4> squeeze;  // Of a pressed control, in the world.
  std::optional<Bounds> clip;
};

void ApplyLook(const Control& control, Inherited& state) {
  const Control::Look look = control.CurrentLook();
  state.tint = state.tint * look.tint;
  if (look.scale == 1) return;
  const Vec3 center = control.Owner().PointToWorld({control.Area().LocalRect().Center(), 0});
  // Moving the centre to the origin and back makes the control shrink in place instead of towards
  // the world's origin.
  state.squeeze = glm::translate(glm::scale(glm::translate(Mat4(1), center), Vec3(look.scale)), -center);
}

void PaintGraphics(const SceneObject& object, DrawList& list, const Rect& area, Color tint) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
    if (!graphic || !graphic->IsEnabled()) continue;
    const Color faded = tint.WithAlpha(tint.a * graphic->RendererAlpha());
    if (faded.a > 0) Guard("drawing a graphic", [&] { graphic->Draw(list, area, faded); });
  }
}

void PaintObject(const SceneObject& object, DrawList& list, Inherited state, bool isTop) {
  const CanvasParts parts(object);
  // The top canvas is exempt, since it is the one being painted and may well have its own order.
  if (!isTop && parts.EndsParentCanvas()) return;
  if (parts.group) state.tint.a *= parts.group->Alpha();
  if (state.tint.a <= 0) return;
  if (parts.control) ApplyLook(*parts.control, state);

  const Rectangle* rectangle = Rectangle::Of(object);
  const bool clips = rectangle && parts.clips;
  if (clips || (rectangle && parts.hasGraphic)) {
    const Rect area = rectangle->LocalRect();
    // The squeeze is in world space, so it is applied after the object's own transform.
    const Mat4 transform = state.squeeze ? *state.squeeze * object.LocalToWorld() : object.LocalToWorld();
    const Bounds bounds(transform, area);
    const bool isOutOfSight = state.clip && state.clip->IsFarFrom(bounds);
    // Children cannot show outside a clip that is itself out of sight, so the whole branch is
    // dropped, before anything is pushed. An object that does not clip still visits its children,
    // which may lie elsewhere.
    if (clips && isOutOfSight) return;
    if (!isOutOfSight) {
      list.SetTransform(transform);
      if (clips) {
        parts.mask ? parts.mask->Push(list, area) : list.PushClip(area);
        state.clip = bounds;
      }
      if (parts.hasGraphic) PaintGraphics(object, list, area, state.tint);
    }
  }

  for (int i = 0; i < object.ChildCount(); ++i) {
    if (object.ChildAt(i).IsActive()) PaintObject(object.ChildAt(i), list, state, false);
  }
  if (clips) list.PopClip();
}

}  // namespace

void PaintCanvas(const Canvas& canvas, DrawList& list) {
  Inherited state;
  // Starts at the parent, because PaintObject multiplies in the canvas's own group and it would
  // otherwise count twice.
  if (const Handle<SceneObject> parent = canvas.Owner().Parent()) state.tint.a = CanvasGroup::AlphaOf(*parent);
  PaintObject(canvas.Owner(), list, state, true);
}

}  // namespace tilehaven::engine
