// The base of components that the pointer works on. An event goes to the nearest object, from the one that was hit
// upwards, with a live handler that takes it, and there to every such handler.
#pragma once

#include "base/enum_names.h"
#include "engine/canvas/rectangle.h"

namespace tilehaven::engine {

// Down, Up and Click go to one object; a drag that begins calls the click off. The three drag events go to one too.
enum class PointerEventType { Down, Up, Click, BeginDrag, Drag, EndDrag, Wheel };
ENUM_NAMES(PointerEventType, Down, Up, Click, BeginDrag, Drag, EndDrag, Wheel);

// In screen pixels.
struct PointerEvent {
  PointerEventType type = PointerEventType::Click;
  Vec2 position{};
  Vec2 pressPosition{};
  Vec2 wheel{};

  bool IsPress() const { return type <= PointerEventType::Click; }
  bool IsWheel() const { return type == PointerEventType::Wheel; }
  bool IsDrag() const { return !IsPress() && !IsWheel(); }
};

class PointerHandler : public CanvasElement {
  DECLARE_CLASS(PointerHandler, CanvasElement);

  virtual bool Takes(const PointerEvent& event) const = 0;
  virtual void OnPointer(const PointerEvent& event) = 0;
  // It had the last press, and a new one went to something else or to nothing.
  virtual void OnPressedElsewhere() {}

  // Whether its own rectangle stops the pointer, with or without a graphic.
  bool IsHitTarget() const { return hit; }

 private:
  bool hit = true;
};

}  // namespace tilehaven::engine
