/*
 * Finds descendants through a cache and keeps a list of the buttons it has bound. The getters give
 * LookUp a pick function, which turns the object found into the entity to be remembered. On
 * destruction the cache is emptied and the bound buttons lose their click handlers.
 */
#include "ui/scene/ui_screen_component.h"

#include "base/log.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "engine/text/label_3d.h"

namespace tilehaven::ui {

using namespace engine;

DEFINE_CLASS(UIScreenComponent, "UIScreenComponent");

Node UIScreenComponent::FindInactiveSceneObject(std::string_view name) {
  return World::Current().Find(name, Inactive::Include);
}

Node UIScreenComponent::Get(std::string_view name) {
  const Pick itself = [](SceneObject& object) -> Entity* { return &object; };
  return Node(LookUp("object", name, itself).As<SceneObject>(), name);
}

Handle<Image> UIScreenComponent::GetImage(std::string_view name) { return GetComponent<Image>("image", name); }
Handle<Label> UIScreenComponent::GetRichText(std::string_view name) { return GetComponent<Label>("label", name); }
Handle<Label3D> UIScreenComponent::GetRichText3D(std::string_view name) { return GetComponent<Label3D>("3D", name); }

Handle<Entity> UIScreenComponent::LookUp(std::string_view kind, std::string_view name, Pick pick) {
  // The kind is part of the key, so "image:Title" and "label:Title" can hold different components
  // of one object.
  const std::string key = std::string(kind).append(":").append(name);
  if (const Handle<Entity>* known = cachedDictionary.Find(key)) return *known;
  const Node descendant = FindChild(Owner(), name);
  // A miss is not remembered, so a descendant added later can still be found.
  if (!descendant) return nullptr;
  return cachedDictionary[key] = pick(*descendant);
}

void UIScreenComponent::BindButton(std::string_view buttonName, Callback<> callback) {
  const Handle<Button> button = GetElement_NoCache<Button>(buttonName);
  if (!button) return log::Error("BUTTON NOT FOUND: {0} -------------- UNABLE TO BIND BUTTON", buttonName);
  button->onClick.Subscribe(std::move(callback));
  boundButtons.push_back(button);
}

void UIScreenComponent::OnDestroy() {
  cachedDictionary.clear();
  for (const Handle<Button>& button : std::exchange(boundButtons, {})) {
    // Clear names no callback, so handlers that others added to this button go as well.
    if (button) button->onClick.Clear();
  }
}

}  // namespace tilehaven::ui
