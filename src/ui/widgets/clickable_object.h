// Taps on objects of a 3D scene, without colliders: a tap is cast onto the ground, where y is 0, and goes to the object
// that it is nearest to as a share of that object's radius.
#pragma once

#include <optional>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"

namespace tilehaven::ui {

class ClickableObjectManager;

class ClickableObject final : public engine::Component {
  DECLARE_CLASS(ClickableObject, engine::Component);

  void OnClick() const { onClick.Raise(); }
  void OnSomethingElseClick() const { onSomethingElseClick.Raise(); }

  Event<> onClick;
  Event<> onSomethingElseClick;
  float detectRadius = 2;

 private:
  void OnEnable() override;
  void OnDisable() override;

  Handle<ClickableObjectManager> manager;
};

class ClickableObjectManager final : public engine::Component {
  DECLARE_CLASS(ClickableObjectManager, engine::Component);

  // Made on first use; it outlives scenes.
  static Handle<ClickableObjectManager> Instance();
  static bool IsAnyTouchOverUI();

  void AddClickableObject(Handle<ClickableObject> object);
  void RemoveClickableObject(Handle<ClickableObject> object) { std::erase(clickableObjects, object); }

  Event<> onNothingClick;

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnPointerUp(engine::Vec2 screenPos);
  Handle<ClickableObject> NearestTo(engine::Vec3 point) const;

  static inline Handle<ClickableObjectManager> _instance;

  std::optional<double> pointerDownTimestamp;
  engine::Vec2 pointerDownScreenPos{0};
  std::vector<Handle<ClickableObject>> clickableObjects;
};

}  // namespace tilehaven::ui
