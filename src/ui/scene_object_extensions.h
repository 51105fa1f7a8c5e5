// A handle to a scene object, with the everyday ways to fill it and listen to it. They chain:
//
//   Child("[Price]").SetText(price).SetColor(red);
//   ui::Node(row).FindChild("Claim").OnClick(this, &List::Claim);
//
// A missing component is logged and changes nothing. So is a missing object, as an error; `->` throws for that instead.
#pragma once

#include <string>
#include <string_view>

#include "base/callback.h"
#include "base/shared.h"
#include "engine/canvas/controls/pointer_trigger.h"
#include "engine/scene/component.h"

namespace tilehaven::engine {
class Button;
class Font;
class Sprite;
}  // namespace tilehaven::engine

namespace tilehaven::ui {

class SceneObjectExtensions;
using Node = SceneObjectExtensions;

class SceneObjectExtensions final : public Handle<engine::SceneObject> {
 public:
  using TriggerEntry = Shared<engine::PointerTrigger::Entry>;

  using Handle::Handle;
  // `wanted` names it in the log if it turns out to be missing.
  SceneObjectExtensions(const Handle& object, std::string_view wanted = {})
      : Handle(object), wanted(object ? std::string_view() : wanted) {}

  using Handle::Get;
  // Empty when the object or the component is missing.
  template <class T>
  Handle<T> Get() const {
    return *this ? (*this)->template Get<T>() : nullptr;
  }

  Node SetActive(bool active) const;
  // Of its button, toggle, slider or input field.
  Node SetInteractable(bool interactable) const;

  // Looks

  Node SetText(std::string_view text) const;
  Node SetFont(const Shared<engine::Font>& font) const;
  // Of its sprite renderer; of its image; of whichever it has.
  Node SetSprite(const Shared<engine::Sprite>& sprite) const;
  Node SetImage(const Shared<engine::Sprite>& sprite) const;
  Node SetSpriteRendeOrImage(const Shared<engine::Sprite>& sprite) const;
  Node SetSpriteColor(engine::Color color) const;
  Node SetImageFromSpriteLibrary(const std::string& libraryName, const std::string& spriteName) const;
  Node SetSpriteFromSpriteLibrary(const std::string& libraryName, const std::string& spriteName,
                                  Callback<> onSpriteSet) const;
  Node SetSpriteFromSpriteAtlas(const std::string& atlasName, const std::string& spriteName) const;

  // Of its image or label.
  engine::Color GetColor() const;
  Node SetColor(engine::Color color) const;
  // Of its canvas group, or else of its image or label.
  Node SetAlpha(float alpha) const;
  Node SetGraphicAlpha(float alpha) const;
  Node SetCanvasAlpha(float alpha) const;

  // Listeners

  Node OnClick(const Callback<>& handler) const;
  Node OnClick(auto* owner, auto function) const { return OnClick({owner, std::move(function)}); }
  // A copy of the callback that was added, or every handler of that owner.
  Node RemoveOnClick(const Callback<>& handler) const;
  Node RemoveOnClick(const Tracked* owner) const;
  Node ClearOnClick() const;
  Node OnToggle(const Callback<bool>& handler) const;
  Node OnToggle(auto* owner, auto function) const { return OnToggle({owner, std::move(function)}); }
  // It fires whether or not the object is interactable.
  TriggerEntry AddEventTrigger(engine::PointerEventType type, Callback<> handler) const;
  void RemoveEventTrigger(const TriggerEntry& entry) const;
  void ClearEventTrigger(engine::PointerEventType type) const;

  // Hierarchy

  // By name or path, at any depth; an object's own children come before theirs.
  Node FindChild(std::string_view childName) const;
  Handle<engine::Button> GetButton(std::string_view buttonName) const;
  // Stores the component of that descendant. Without such a descendant the variable keeps its value.
  template <class T>
  void BindVariable(Handle<T>& variable, std::string_view nameInScene) const {
    const Node found = FindChild(nameInScene);
    if (found) variable = found.Get<T>();
    if (!found || !variable) LogUnbound(bool(found), nameInScene);
  }
  Handle<engine::Rectangle> RectTransform() const { return Get<engine::Rectangle>(); }
  // Destroys its children at the end of the frame. Detached, they stop counting as children at once.
  Node Clear(bool detachChildren = false) const;
  // Adds a ScaleToParent.
  Node ScaleFitToParent(bool maintainAspectRatio = true) const;
  // Of a grid: how many children stand in the first column, and how many in the first row.
  void GetColumnAndRow(int& column, int& row) const;

 private:
  // Both log what they do not find.
  bool Exists(std::string_view operation) const;
  template <class T>
  Handle<T> Require(std::string_view operation, std::string_view component) const;
  static void LogUnbound(bool objectFound, std::string_view nameInScene);

  std::string wanted;
};

}  // namespace tilehaven::ui
