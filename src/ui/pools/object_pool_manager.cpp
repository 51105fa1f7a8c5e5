/*
 * Lends out copies of templates and takes them back for later use. CreatePool must come first for
 * a template; Spawn then takes a free copy or makes one and lists it as live, and
 * RecycleSceneObject moves it back to the free list, inactive and under the manager's object. The
 * static methods share the manager in current, which Instance makes when needed, and the queries
 * treat a missing manager as having no pools.
 */
#include "ui/pools/object_pool_manager.h"

#include <algorithm>

#include "base/log.h"
#include "base/run_state.h"

namespace tilehaven::ui {

using namespace engine;

namespace {

class ShutDownNotifier;

struct ShutDownNotice {
  Handle<ShutDownNotifier> notifier;
  bool isApplicationShutDown = false;
};

// Keeps destruction hooks from making a new manager while the application goes down.
class ShutDownNotifier final : public Component {
  DECLARE_CLASS(ShutDownNotifier, Component);

 private:
  void OnQuit() override { PerRun<ShutDownNotice>().isApplicationShutDown = true; }
};

DEFINE_CLASS(ShutDownNotifier, "ObjectPools.ShutDownNotifier");

// Drops destroyed copies first, so the result is either a living object or null when none is left.
Handle<SceneObject> TakeOldest(ObjectPoolManager::Objects& free) {
  std::erase(free, nullptr);
  if (free.empty()) return nullptr;
  const Handle<SceneObject> oldest = free.front();
  free.erase(free.begin());
  return oldest;
}

}  // namespace

DEFINE_CLASS(ObjectPoolManager, "ObjectPools.ObjectPoolManager");

// After the quit notice this returns whatever manager is left, possibly null, so callers test the
// result.
Handle<ObjectPoolManager> ObjectPoolManager::Instance() {
  ShutDownNotice& notice = PerRun<ShutDownNotice>();
  if (notice.isApplicationShutDown) return current;
  if (!notice.notifier) notice.notifier = SceneObject::Create("Shut Down Notifier")->Add<ShutDownNotifier>();
  if (!current) current = SceneObject::Create("Object Pool System")->Add<ObjectPoolManager>();
  return current;
}

void ObjectPoolManager::CreatePool(Item original, int initialPoolSize) {
  if (!original || GetPooled(original) || !Instance()) return;
  const Shared<Objects> free = MakeShared<Objects>();
  current->pooledObjects.push_back({original, free});
  if (initialPoolSize <= 0) return;

  // The template is switched off while it is copied so that the copies start inactive, and then
  // gets its former state back.
  const bool wasActive = original->IsActive();
  original->SetActive(false);
  while (std::ssize(*free) < initialPoolSize) free->push_back(original->Copy(current->Owner()));
  original->SetActive(wasActive);
}

Handle<SceneObject> ObjectPoolManager::Spawn(Object original, Object parent, Vec3 position, Quat rotation) {
  const Shared<Objects> free = GetPooled(original);
  if (!free) return original->Copy(parent, position, rotation);

  Object copy = TakeOldest(*free);
  if (copy) {
    copy->SetParent(parent, Keep::Local);
  } else {
    copy = original->Copy(parent);
  }
  // Copies destroyed elsewhere never come back through recycling, so their entries are cleared
  // here.
  std::erase_if(current->spawnedObjects, [](const LiveCopy& live) { return !live.copy; });
  // The entry holds the shared free list itself, so recycling needs no search for the pool.
  current->spawnedObjects.push_back({copy, {original, free}});
  copy->SetLocalPosition(position);
  copy->SetLocalRotation(rotation);
  // The last user may have changed the scale of a reused copy.
  copy->SetLocalScale(original->LocalScale());
  // Comes last, so that a reused copy wakes up with its parent and pose in place.
  copy->SetActive(true);
  return copy;
}

void ObjectPoolManager::RecycleSceneObject(Item object, float delay) {
  if (!object) return;
  if (delay > 0) {
    // Without a manager there is nothing to run the wait, and a delayed call does nothing.
    if (Instance()) current->StartRoutine(current->RecycleAfter(object, delay));
  } else if (IsSpawned(object)) {
    const auto live = std::ranges::find(current->spawnedObjects, Object(object), &LiveCopy::copy);
    live->pool.free->push_back(object);
    current->spawnedObjects.erase(live);
    object->SetParent(current->Owner());
    object->SetActive(false);
  } else if (object->ChildCount() > 0) {
    // Each child is judged in the same way: live copies go back to their pools, and others pass
    // the call on to their children or, having none, are destroyed. The object itself stays.
    for (const Object& child : object->Children()) RecycleSceneObject(child);
  } else {
    object->Destroy();
  }
}

Routine ObjectPoolManager::RecycleAfter(Object object, float delay) {
  co_await Seconds(delay);
  // Whether the object is a live copy is decided now, not when the delay began; one destroyed
  // meanwhile is ignored.
  RecycleSceneObject(object);
}

void ObjectPoolManager::RecycleAllSceneObjects(Item original, float delay) {
  // GetSpawned gives a list of its own, so recycling can remove entries from spawnedObjects during
  // the loop.
  for (const Object& copy : GetSpawned(original).value_or(Objects())) RecycleSceneObject(copy, delay);
}

void ObjectPoolManager::RecycleAll(float delay) {
  for (const LiveCopy& live : LiveCopies()) RecycleSceneObject(live.copy, delay);
}

void ObjectPoolManager::DestroyPooledSceneObjects(Item original) {
  if (!original) return log::Error("Template is null");
  const Shared<Objects> free = GetPooled(original);
  if (!free) return;
  while (const Object copy = TakeOldest(*free)) copy->Destroy();
}

void ObjectPoolManager::DestroyAll(Item original) {
  // Must come first: it puts the live copies on the free list, which the next call empties.
  RecycleAllSceneObjects(original);
  DestroyPooledSceneObjects(original);
}

auto ObjectPoolManager::LiveCopies() -> std::vector<LiveCopy> {
  return current ? current->spawnedObjects : std::vector<LiveCopy>();
}

bool ObjectPoolManager::IsSpawned(Item object) {
  return object && current && std::ranges::count(current->spawnedObjects, Object(object), &LiveCopy::copy) > 0;
}

int ObjectPoolManager::CountPooled(Item original) {
  const Shared<Objects> free = GetPooled(original);
  // Counts destroyed copies too until the next TakeOldest drops them, whereas CountSpawned leaves
  // them out.
  return free ? static_cast<int>(free->size()) : 0;
}

int ObjectPoolManager::CountSpawned(Item original) {
  return static_cast<int>(GetSpawned(original).value_or(Objects()).size());
}

int ObjectPoolManager::CountAllPooled() {
  int count = 0;
  for (const Object& original : GetAllTemplates()) count += CountPooled(original);
  return count;
}

auto ObjectPoolManager::GetPooled(Item original) -> Shared<Objects> {
  if (!original || !current) return nullptr;
  const auto pool = std::ranges::find(current->pooledObjects, Object(original), &Pool::original);
  return pool == current->pooledObjects.end() ? nullptr : pool->free;
}

auto ObjectPoolManager::GetSpawned(Item original) -> std::optional<Objects> {
  if (!GetPooled(original)) return std::nullopt;
  Objects copies;
  for (const LiveCopy& live : current->spawnedObjects) {
    if (live.copy && live.pool.original == original) copies.push_back(live.copy);
  }
  return copies;
}

auto ObjectPoolManager::GetAll(Item original) -> std::optional<Objects> {
  std::optional<Objects> all = GetSpawned(original);
  // Free copies come before the live ones. A free list exists only if GetSpawned found the pool,
  // so all holds a value here.
  if (const Shared<Objects> free = GetPooled(original)) all->insert(all->begin(), free->begin(), free->end());
  return all;
}

auto ObjectPoolManager::GetAllTemplates() -> Objects {
  Objects templates;
  if (!current) return templates;
  for (const Pool& pool : current->pooledObjects) {
    // A pool whose template was destroyed is passed over, so CountAllPooled leaves out its copies.
    if (pool.original) templates.push_back(pool.original);
  }
  return templates;
}

}  // namespace tilehaven::ui
