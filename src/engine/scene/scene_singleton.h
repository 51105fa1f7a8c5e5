// Bases that make a component reachable as the one Instance() of its class. The one created last wins. Those on
// the older UI components are in ui/scene/ui_singletons.h.
//
//   class Dealer final : public engine::SceneSingleton<Dealer> {
//     DECLARE_CLASS(Dealer, engine::SceneSingleton<Dealer>);
//     void OnCreate() override { Base::OnCreate(); ... }
//   };
#pragma once

#include "base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace tilehaven::engine {

template <class T, class Parent, log::Level MISSING>
class SingletonOn : public Parent {
 public:
  // Found also on an object that has never been active, and so before its OnCreate. Empty, and logged, when the scene
  // has none.
  static Handle<T> Instance() {
    if (!instance) instance = FindInstanceInScene();
    return instance;
  }
  // The one that is known already, with no search and no log line: for code that runs while a scene goes down.
  static const Handle<T>& KnownInstance() { return instance; }

  static Handle<T> FindInstanceInScene() {
    const Handle<T> found = engine::World::Current().FindFirst<T>(engine::Inactive::Include);
    if (!found) log::Write(MISSING, "MISSING SINGLETON: " + T::Class().Name());
    return found;
  }

 protected:
  void OnCreate() override {
    if (instance && !IsInstance()) log::Error("WARNING: Multiple Singletons in Scene: " + T::Class().Name());
    instance = static_cast<T*>(this);
  }

  void OnDestroy() override {
    Parent::OnDestroy();
    if (IsInstance()) instance = nullptr;
  }

 private:
  bool IsInstance() const { return instance.Get() == this; }

  static inline Handle<T> instance;
};

template <class T>
using SceneSingleton = SingletonOn<T, engine::Component, log::Level::Warning>;

}  // namespace tilehaven::engine
