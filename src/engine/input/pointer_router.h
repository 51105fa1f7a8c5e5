// Turns the pointer's state into presses, clicks, drags and wheel turns for the handlers under it.
#pragma once

#include "engine/input/pointer_handler.h"

namespace tilehaven::engine {

class PointerRouter final : public Tracked {
 public:
  PointerRouter();

  // The object that a press on `hit` goes to, or empty.
  static Handle<SceneObject> PressTarget(Handle<SceneObject> hit);

 private:
  void Update();
  void Press();
  void Move();
  void Release();
  PointerEvent MakeEvent(PointerEventType type) const;

  Handle<SceneObject> hitAtPress;
  Handle<SceneObject> pressed;
  Handle<SceneObject> lastPressed;
  Handle<SceneObject> dragged;
  Vec2 pressPosition{};
  Vec2 lastPosition{};
};

}  // namespace tilehaven::engine
