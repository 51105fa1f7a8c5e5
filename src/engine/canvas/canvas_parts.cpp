#include "engine/canvas/canvas_parts.h"

#include "engine/canvas/controls/control.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/mask.h"

namespace tilehaven::engine {

CanvasParts::CanvasParts(const SceneObject& object) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    const Component* component = &object.ComponentAt(i);
    if (component == object.GetAnchor()) continue;
    if (const auto* asCanvas = dynamic_cast<const Canvas*>(component)) {
      canvas = asCanvas;
    } else if (const auto* asRaycaster = dynamic_cast<const Raycaster*>(component)) {
      raycaster = asRaycaster;
    } else if (!component->IsEnabled()) {
      continue;
    } else if (const auto* asGroup = dynamic_cast<const CanvasGroup*>(component)) {
      group = asGroup;
    } else if (const auto* asMask = dynamic_cast<const Mask*>(component)) {
      mask = asMask;
      clips = true;
    } else if (const auto* graphic = dynamic_cast<const Graphic*>(component)) {
      hasGraphic = true;
      isHitTarget |= graphic->IsHitTarget();
    } else if (const auto* handler = dynamic_cast<const PointerHandler*>(component)) {
      isHitTarget |= handler->IsHitTarget();
      if (const auto* asControl = dynamic_cast<const Control*>(handler)) control = asControl;
      if (const auto* view = dynamic_cast<const ScrollView*>(handler)) clips |= view->Clips();
    }
  }
}

}  // namespace tilehaven::engine
