/*
 * Keeps the pools in a map that belongs to the current run, keyed by template address. Spawn looks
 * up the pool, registers one if there is none, and takes a copy from it; recycling merely
 * deactivates that copy. The component gives the pools a parent and runs the delayed recycling, so
 * it must have been created before either is needed.
 */
#include "ui/pools/scene_pool.h"

#include "base/log.h"
#include "base/run_state.h"
#include "engine/content/catalog.h"

namespace tilehaven::ui {

using namespace engine;

namespace {

struct PoolList : OrderedMap<std::string, Shared<SceneObjectPool>> {};

// The copy may be gone when the delay ends; Recycle tests the handle for that.
Routine RecycleAfter(Handle<SceneObject> copy, float delay) {
  co_await Seconds(delay);
  ScenePool::Recycle(copy);
}

}  // namespace

DEFINE_CLASS(ScenePool, "ScenePool");

Shared<SceneObjectPool> ScenePool::Register(std::string_view address, int preallocated) {
  const Handle<SceneObject> original = PerRun<Catalog>().FindNow<SceneObject>(address);
  if (!original) {
    log::Info("ScenePool: Template not found:{0}", address);
    return nullptr;
  }
  const Handle<SceneObject> parent = SceneObject::Create(std::string(address), instance->Owner());
  return PerRun<PoolList>()[address] = MakeShared<SceneObjectPool>(original, preallocated, parent);
}

Handle<SceneObject> ScenePool::Spawn(std::string_view address, float removeDuration) {
  Shared<SceneObjectPool> pool = PerRun<PoolList>().ValueOr(address);
  // An address without a template still leaves no pool here, hence the second test.
  if (!pool) pool = Register(address, 0);
  if (!pool) return nullptr;
  const Handle<SceneObject> copy = pool->Spawn();
  if (removeDuration > 0) Recycle(copy, removeDuration);
  return copy;
}

Handle<SceneObject> ScenePool::Spawn(std::string_view address, Vec3 position, Quat rotation, float scale,
                                     float removeDuration) {
  const Handle<SceneObject> copy = Spawn(address, removeDuration);
  if (!copy) return nullptr;
  copy->SetPosition(position);
  copy->SetRotation(rotation);
  copy->SetLocalScale(Vec3(scale));
  return copy;
}

void ScenePool::Recycle(Handle<SceneObject> copy) {
  if (copy) copy->SetActive(false);
}

void ScenePool::Recycle(Handle<SceneObject> copy, float delay) { instance->StartRoutine(RecycleAfter(copy, delay)); }

void ScenePool::DestroyAll() {
  for (const auto& [address, pool] : PerRun<PoolList>()) pool->DestroyAll();
  // The static handle is emptied before the component goes, so a repeated call skips this step.
  if (instance) std::exchange(instance, nullptr)->Destroy();
}

}  // namespace tilehaven::ui
