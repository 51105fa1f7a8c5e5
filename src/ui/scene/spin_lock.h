// Conditions by which one routine holds others back: `co_await lock;`. They have nothing to do with threads. A routine
// that is let go resumes at its next turn, never inside the call that released it.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace tilehaven::ui {

class SpinLock : public engine::WaitCondition {
 public:
  bool KeepWaiting() const override { return ShouldWait; }
  void Pause() { ShouldWait = true; }
  void Resume() { ShouldWait = false; }

  bool ShouldWait = false;
};

// Holds while its counter is above zero, whatever the flag says.
class SpinLockCounter final : public SpinLock {
 public:
  bool KeepWaiting() const override { return counter > 0; }

  int Counter() const { return counter; }
  void SetCount(int count) { counter = count; }
  void Increment() { ++counter; }
  void Decrement() { --counter; }

 private:
  int counter = 0;
};

class SpinLockTimer final : public SpinLock {
 public:
  // Holds from now on, for that much game time. If the owner is deactivated first, it holds until Resume.
  void WaitUntil(Handle<engine::Component> owner, float secondsToWait);
  void StopTimer();
  void ResetTimer();

  float SecondsToWait = 0;
  Handle<engine::Component> Owner;
  engine::RoutineHandle WaitTimer;

 private:
  // The routine belongs to the owner, which may outlive the timer.
  static engine::Routine WaitCycle(Handle<SpinLockTimer> timer);
};

class SpinLockAnim {
 public:
  // Starts the clip, and gives a wait of its length.
  static engine::Seconds PlayAnimaTION(Handle<engine::SceneObject> owner, std::string_view animationName);
  static engine::Seconds PlayAnimaTION(Handle<engine::Component> owner, std::string_view animationName) {
    return PlayAnimaTION(owner->Owner(), animationName);
  }
  // Shows the object for as long as the clip with that index plays, on the first animator at or below it.
  static engine::Routine PlaySimpleAnimaTOR(Handle<engine::SceneObject> owner, int clipID);
};

}  // namespace tilehaven::ui
