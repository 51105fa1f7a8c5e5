// Pools by the address of their template, kept below the scene's one ScenePool component.
#pragma once

#include <string_view>

#include "ui/pools/scene_object_pool.h"

namespace tilehaven::ui {

class ScenePool final : public engine::Component {
  DECLARE_CLASS(ScenePool, engine::Component);

  static Handle<ScenePool> Instance() { return instance; }

  // In place of an earlier pool of that address. These give nothing for an unknown one.
  static Shared<SceneObjectPool> Register(std::string_view address, int preallocated);
  // With a duration above 0 the copy is recycled after that time.
  static Handle<engine::SceneObject> Spawn(std::string_view address, float removeDuration = 0);
  static Handle<engine::SceneObject> Spawn(std::string_view address, engine::Vec3 position, engine::Quat rotation,
                                           float scale, float removeDuration = 0);

  static void Recycle(Handle<engine::SceneObject> copy);
  static void Recycle(Handle<engine::SceneObject> copy, float delay);
  // Every copy, and the component too.
  static void DestroyAll();

 private:
  void OnCreate() override { instance = this; }

  static inline Handle<ScenePool> instance;
};

}  // namespace tilehaven::ui
