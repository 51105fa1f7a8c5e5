// What an object's enabled components mean to drawing and hit testing, found in one pass. Not for keeping.
#pragma once

#include "engine/canvas/canvas.h"

namespace tilehaven::engine {

class Control;
class Mask;

struct CanvasParts {
  explicit CanvasParts(const SceneObject& object);

  // It is hidden, or is drawn in a turn of its own.
  bool EndsParentCanvas() const { return canvas && (!canvas->IsEnabled() || canvas->HasOwnOrder()); }

  // These two are found enabled or not.
  const Canvas* canvas = nullptr;
  const Raycaster* raycaster = nullptr;
  const CanvasGroup* group = nullptr;
  const Mask* mask = nullptr;
  const Control* control = nullptr;
  bool hasGraphic = false;
  bool clips = false;
  bool isHitTarget = false;
};

}  // namespace tilehaven::engine
