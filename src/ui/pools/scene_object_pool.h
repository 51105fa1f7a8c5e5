// Pools of copies of one template, in which a copy is free whenever its object is inactive. They grow without limit,
// and pass over copies that were destroyed elsewhere.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/scene/component.h"

namespace tilehaven::ui {

// T is a component of the template, or SceneObject.
template <class T>
class SceneComponentPool {
 public:
  using Object = Handle<engine::SceneObject>;

  SceneComponentPool() = default;
  explicit SceneComponentPool(Object original, int preallocated = 0, Object parent = nullptr)
      : Template(original), ParentNode(parent) {
    for (int i = 0; i < preallocated; ++i) ObjectOf(SceneComponentPool::Instantiate())->SetActive(false);
  }
  virtual ~SceneComponentPool() = default;

  // A free copy, activated.
  Handle<T> Spawn() {
    const Handle<T> copy = GetUnusedFromPool();
    if (copy) ObjectOf(copy)->SetActive(true);
    return copy;
  }

  Handle<T> GetUnusedFromPool() {
    const Handle<T> unused = FindFirst(false);
    return unused ? unused : Instantiate();
  }

  // One more copy, which is active if the template is.
  virtual Handle<T> Instantiate() {
    const Object copy = Template->Copy();
    if (ParentNode) copy->SetParent(ParentNode, WorldPositionStays ? engine::Keep::World : engine::Keep::Local);
    if constexpr (OF_OBJECTS) {
      return Pool.emplace_back(copy);
    } else {
      return Pool.emplace_back(copy->Get<T>());
    }
  }

  void HideAll() {
    for (const Handle<T>& copy : std::vector(Pool)) {
      if (copy) ObjectOf(copy)->SetActive(false);
    }
  }

  void DestroyAll() {
    for (const Handle<T>& copy : std::exchange(Pool, {})) {
      if (copy) ObjectOf(copy)->Destroy();
    }
  }

  auto begin() const { return Pool.begin(); }
  auto end() const { return Pool.end(); }

  Object Template;
  Object ParentNode;
  // Every copy, free or in use.
  std::vector<Handle<T>> Pool;
  bool WorldPositionStays = true;

 protected:
  Handle<T> FindFirst(bool active) const {
    for (const Handle<T>& copy : Pool) {
      if (copy && ObjectOf(copy)->IsActive() == active) return copy;
    }
    return nullptr;
  }

 private:
  static constexpr bool OF_OBJECTS = std::is_same_v<T, engine::SceneObject>;

  static Object ObjectOf(const Handle<T>& copy) {
    if constexpr (OF_OBJECTS) {
      return copy;
    } else {
      return copy->Owner();
    }
  }
};

using SceneObjectPool = SceneComponentPool<engine::SceneObject>;

// For a template that lies inside a view: copies keep its layout and lose its tag. Without a template they are empty.
class SceneObjectUIPool final : public SceneObjectPool {
 public:
  SceneObjectUIPool(Object parent, Object original) : SceneObjectPool(original, 0, parent) {}

  // An active copy that is not in the pool.
  Object CreateFromTemplate() const;
  Object GetFirstActive() const { return FindFirst(true); }
  Object Instantiate() override;
};

// A pool that a scene can hold.
class SceneObjectPoolInstance final : public engine::Component {
  DECLARE_CLASS(SceneObjectPoolInstance, engine::Component);

  Handle<engine::SceneObject> Template;
  Shared<SceneObjectPool> Pool;

 private:
  void OnCreate() override { Pool = MakeShared<SceneObjectPool>(Template); }
};

}  // namespace tilehaven::ui
