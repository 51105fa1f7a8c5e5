// Pools by template, with a list of free copies for each. The manager is made on first use and lives in the current
// scene, so a change of scene forgets every pool. Once the application quits there is none, and nothing is tracked.
#pragma once

#include <concepts>
#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace tilehaven::ui {

class ObjectPoolManager final : public engine::Component {
  DECLARE_CLASS(ObjectPoolManager, engine::Component);

  using Object = Handle<engine::SceneObject>;
  using Objects = std::vector<Object>;

  // A template or a copy, given as itself or by one of its components.
  struct Item : Object {
    using Object::Object;
    Item(const Object& object) : Object(object) {}
    template <std::derived_from<Component> T>
    Item(const Handle<T>& component) : Object(component ? &component->Owner() : nullptr) {}
  };

  // Only the first call for a template counts.
  static void CreatePool(Item original, int initialPoolSize);

  // An active copy with that local pose. A template without a pool gives a plain copy, at that pose in the world.
  static Object Spawn(Object original, Object parent = nullptr, engine::Vec3 position = {},
                      engine::Quat rotation = engine::NO_ROTATION);
  static Object Spawn(Object original, engine::Vec3 position, engine::Quat rotation = engine::NO_ROTATION) {
    return Spawn(original, nullptr, position, rotation);
  }
  template <std::derived_from<Component> T, class... Placement>
  static Handle<T> Spawn(const Handle<T>& original, Placement&&... placement) {
    return Spawn(Object(original->Owner()), placement...)->template Get<T>();
  }

  // Of an object that is no live copy the children are recycled instead; without children it is destroyed.
  static void RecycleSceneObject(Item object, float delay = 0);
  static void RecycleAllSceneObjects(Item original, float delay = 0);
  static void RecycleAll(float delay = 0);
  // The free copies; with DestroyAll the live ones too. The pool itself stays.
  static void DestroyPooledSceneObjects(Item original);
  static void DestroyAll(Item original);

  static void Recycle(Item object, float delay = 0) { RecycleSceneObject(object, delay); }
  static void RecycleAll(Item original, float delay = 0) { RecycleAllSceneObjects(original, delay); }
  static void DestroyPooled(Item original) { DestroyPooledSceneObjects(original); }

  static bool IsSpawned(Item object);
  static int CountPooled(Item original);
  static int CountSpawned(Item original);
  static int CountAllPooled();
  // These three give nothing for a template without a pool. The first is the free list itself, oldest first.
  static Shared<Objects> GetPooled(Item original);
  // In the order in which they were spawned.
  static std::optional<Objects> GetSpawned(Item original);
  static std::optional<Objects> GetAll(Item original);
  static Objects GetAllTemplates();

 private:
  struct Pool {
    Object original;
    Shared<Objects> free;
  };
  struct LiveCopy {
    Object copy;
    Pool pool;
  };

  static Handle<ObjectPoolManager> Instance();
  static std::vector<LiveCopy> LiveCopies();
  engine::Routine RecycleAfter(Object object, float delay);

  static inline Handle<ObjectPoolManager> current;

  std::vector<Pool> pooledObjects;
  std::vector<LiveCopy> spawnedObjects;
};

}  // namespace tilehaven::ui
