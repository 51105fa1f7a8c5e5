// The base of the match table's UI components: it finds descendants by name or path, remembers what it found, and
// unbinds its buttons when it goes. What is missing comes back empty.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "ui/scene_object_extensions.h"

namespace tilehaven::engine {
class Image;
class Label;
class Label3D;
enum class Key;
}  // namespace tilehaven::engine

namespace tilehaven::ui {

class UIScreenComponent : public engine::Component {
  DECLARE_CLASS(UIScreenComponent, engine::Component);

  static Node FindChild(Handle<engine::SceneObject> parent, std::string_view name) {
    return Node(parent).FindChild(name);
  }
  template <class T>
  static Handle<T> FindChild(Handle<engine::SceneObject> parent, std::string_view name) {
    return FindChild(parent, name).Get<T>();
  }
  // Anywhere in the scene.
  static Node FindInactiveSceneObject(std::string_view name);

  // Once a descendant is found the answer is kept for good, even when it lacks the component.

  Node Get(std::string_view name);
  // An object is its own transform.
  Node GetTransform(std::string_view name) { return Get(name); }
  Handle<engine::Image> GetImage(std::string_view name);
  Handle<engine::Label> GetRichText(std::string_view name);
  Handle<engine::Label3D> GetRichText3D(std::string_view name);
  using Component::Get;
  template <class T>
  Handle<T> Get(std::string_view name) {
    return GetComponent<T>(typeid(T).name(), name);
  }
  template <class T>
  Handle<T> GetElement_NoCache(std::string_view name) const {
    return FindChild<T>(Owner(), name);
  }

  // These log an error for what they do not find.

  template <class T>
  void BindVariable(Handle<T>& variable, std::string_view nameInScene) const {
    BindVariable(variable, nameInScene, Owner());
  }
  template <class T>
  static void BindVariable(Handle<T>& variable, std::string_view nameInScene, Handle<engine::SceneObject> parent) {
    Node(parent).BindVariable(variable, nameInScene);
  }
  void BindButton(std::string_view buttonName, Callback<> callback);

  virtual void EVENT_KeyPressed(engine::Key /*key*/) {}

 protected:
  // Overrides call this.
  void OnDestroy() override;

 private:
  using Pick = engine::Entity* (*)(engine::SceneObject& descendant);

  Handle<engine::Entity> LookUp(std::string_view kind, std::string_view name, Pick pick);

  template <class T>
  Handle<T> GetComponent(std::string_view kind, std::string_view name) {
    const Pick pick = [](engine::SceneObject& object) { return dynamic_cast<Entity*>(object.Get<T>().Get()); };
    return LookUp(kind, name, pick).template As<T>();
  }

  OrderedMap<std::string, Handle<engine::Entity>> cachedDictionary;
  std::vector<Handle<engine::Button>> boundButtons;
};

}  // namespace tilehaven::ui
