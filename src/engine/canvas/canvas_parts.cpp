/*
 * Sorts an object's components into the roles that drawing and hit testing ask about, in one loop
 * that keeps plain pointers to what it finds. Each component takes the first branch that fits, so
 * the order of the tests matters: canvas and raycaster come before the enabled check, everything
 * else after it.
 */
#include "engine/canvas/canvas_parts.h"

#include "engine/canvas/controls/control.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/mask.h"
#include "engine/scene/known_cast.h"

namespace tilehaven::engine {

CanvasParts::CanvasParts(const SceneObject& object) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    const Component* component = &object.ComponentAt(i);
    if (component == object.GetAnchor()) continue;
    if (const auto* asCanvas = KnownCast<const Canvas>(component)) {
      canvas = asCanvas;
    } else if (const auto* asRaycaster = KnownCast<const Raycaster>(component)) {
      raycaster = asRaycaster;
    } else if (!component->IsEnabled()) {
      continue;
    } else if (const auto* asGroup = KnownCast<const CanvasGroup>(component)) {
      group = asGroup;
    } else if (const auto* asMask = KnownCast<const Mask>(component)) {
      mask = asMask;
      clips = true;
    } else if (const auto* graphic = KnownCast<const Graphic>(component)) {
      hasGraphic = true;
      isHitTarget |= graphic->IsHitTarget();
    } else if (const auto* handler = KnownCast<const PointerHandler>(component)) {
      // Results are combined with or, so one component that takes hits is enough.
      isHitTarget |= handler->IsHitTarget();
      if (const auto* asControl = KnownCast<const Control>(handler)) control = asControl;
      // A scroll view can clip with no mask present. The mask pointer then stays null, and the
      // painter pushes a plain rectangle.
      if (const auto* view = KnownCast<const ScrollView>(handler)) clips |= view->Clips();
    }
  }
}

}  // namespace tilehaven::engine
