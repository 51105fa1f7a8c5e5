// What buttons, toggles, sliders and text fields share: they can be locked, and they look pressed or disabled. The
// look is applied while drawing, to everything on and below the object, so colours and scales stay free for tweens.
#pragma once

#include "engine/input/pointer_handler.h"

namespace tilehaven::engine {

class Control : public PointerHandler {
  DECLARE_CLASS(Control, PointerHandler);

  struct Look {
    Color tint;
    float scale = 1;
  };

  // Its own switch.
  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  // Live, interactable, and in no group that is locked.
  bool AcceptsInput() const;
  Look CurrentLook() const;

  // It takes presses even while locked, so that they do not fall through to a parent.
  bool Takes(const PointerEvent& event) const override { return event.IsPress(); }
  void OnPointer(const PointerEvent& event) final;

 protected:
  explicit Control(bool feedback = true) : feedback(feedback) {}

  // The events that arrive while it accepts input.
  virtual void OnInput(const PointerEvent& event) = 0;
  // Overrides call this.
  void OnDisable() override { pressed = false; }

 private:
  bool interactable = true;
  bool feedback;
  bool pressed = false;
};

}  // namespace tilehaven::engine
