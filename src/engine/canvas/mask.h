// Cuts the graphics on and below its object to its rectangle, to the ellipse in it, or to a sprite's shape. The pointer
// misses what lies outside the rectangle.
#pragma once

#include "base/shared.h"
#include "engine/canvas/rectangle.h"

namespace tilehaven::engine {

class DrawList;
class Sprite;

class Mask final : public CanvasElement {
  DECLARE_CLASS(Mask, CanvasElement);

  void SetRound(bool value) { round = value; }
  void SetSprite(Shared<Sprite> value) { sprite = std::move(value); }

  // In force until the list's next PopClip.
  void Push(DrawList& list, const Rect& area) const;

 private:
  bool round = false;
  Shared<Sprite> sprite;
};

}  // namespace tilehaven::engine
