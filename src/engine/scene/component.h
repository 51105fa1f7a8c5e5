// A piece of behaviour on a scene object. The object owns it; everyone else holds a Handle.
//
// Hooks, in the order of a component's life. An error in one is logged and ends that hook only.
//   OnCreate     once, as soon as the object is active in the scene, also when the component is disabled
//   OnEnable     whenever it becomes live, which is enabled on an active object
//   OnFirstRun   once, while live, before its first OnFrame; in a fresh copy children come before their parent
//   OnFixedStep, OnFrame, OnLateFrame   while live
//   OnDisable    whenever it stops being live
//   OnDestroy    only after an OnCreate; handles to it are still good inside the hook
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/callback.h"
#include "engine/content/asset.h"
#include "engine/routines/waits.h"
#include "engine/scene/scene_object.h"

namespace tilehaven::engine {

class Component : public Entity {
  DECLARE_CLASS(Component, Entity);

  // Not yet there in a constructor.
  SceneObject& Owner() const { return *owner; }
  // Another component of the same object, or empty.
  template <class T>
  Handle<T> Get() const {
    return owner->Get<T>();
  }

  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool value);
  bool IsLive() const { return live; }
  bool WasCreated() const { return created; }

  // Removes this component alone, at the end of the frame or at once. Owner().Destroy() removes the object.
  void Destroy();
  void DestroyNow();

  // Runs the first step at once. The routine stops when the object is deactivated or the component destroyed, but not
  // when the component is disabled. On an inactive object nothing starts.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  // In scaled time. These go on while the object is inactive, and end with the component.
  RoutineHandle CallAfter(float seconds, std::function<void()> call);
  RoutineHandle CallEvery(float firstDelay, float period, std::function<void()> call);
  void CancelCalls();

  // Something wrote to the fields through their table, past the setters: an animation clip does.
  virtual void OnFieldsChanged() {}

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnFirstRun() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // These reach every created component, live or not.
  // A direct child was added, removed or moved among its siblings.
  virtual void OnChildrenChanged() {}
  // The object or one of its ancestors has a new parent.
  virtual void OnParentChanged() {}
  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}

  enum Tick { FIXED_STEP, FRAME, LATE_FRAME, TICK_KINDS };
  // A hook that has nothing to do until the component itself gives it work may rest: the world stops calling it
  // until WakeHook, and then calls it at its old place in the order, in this very round if that place is still ahead.
  // So a component rests only on state that none but its own code can change, and wakes wherever that state changes.
  // Both are for a live component; becoming live again lists it afresh, awake.
  void RestHook(Tick tick);
  void WakeHook(Tick tick);

 private:
  friend class SceneObject;
  friend class World;

  static constexpr size_t UNLISTED = SIZE_MAX;

  // Override these freely. They are private because each takes a component that lacks the hook off that list.
  virtual void OnFixedStep() { Decline(FIXED_STEP); }
  virtual void OnFrame() { Decline(FRAME); }
  virtual void OnLateFrame() { Decline(LATE_FRAME); }
  void Decline(Tick tick);

  // Runs the hooks that are due for the present state. Hooks may change that state, so it is read again after each.
  void Settle();
  void RunDestroyHook();
  RoutineHandle Launch(Routine routine, std::vector<RoutineHandle>& list);

  template <class Hook>
  void RunHook(Hook hook) {
    try {
      hook();
    } catch (const std::exception& error) {
      LogHookError(error);
    }
  }
  void LogHookError(const std::exception& error) const;

  SceneObject* owner = nullptr;
  bool enabled = true;
  bool created = false;
  bool live = false;
  bool hasRun = false;
  bool dying = false;
  bool declined[TICK_KINDS] = {};
  size_t tickSlots[TICK_KINDS] = {UNLISTED, UNLISTED, UNLISTED};
  std::vector<RoutineHandle> routines;
  std::vector<RoutineHandle> calls;
};

// A component that ties its object to a point of the parent other than the parent's origin, as a canvas rectangle does.
// Whenever that point moves, it calls SceneObject::InvalidatePose.
class Anchor : public Component {
  DECLARE_CLASS(Anchor, Component);

  // In the parent's space.
  virtual Vec2 AnchorPoint() const = 0;
};

}  // namespace tilehaven::engine
