/*
 * Releases waiting routines after a time, or after an animation clip has played. WaitUntil starts
 * WaitCycle on the owner, which pauses the lock, sleeps and resumes it, while StopTimer ends that
 * early. The animation helpers turn the length of a clip into a wait.
 */
#include "ui/scene/spin_lock.h"

#include "base/log.h"
#include "engine/animation/animator.h"

namespace tilehaven::ui {

using namespace engine;

void SpinLockTimer::WaitUntil(Handle<Component> owner, float secondsToWait) {
  SecondsToWait = secondsToWait;
  Owner = owner;
  WaitTimer = owner->StartRoutine(WaitCycle(this));
}

void SpinLockTimer::StopTimer() {
  WaitTimer.Stop();
  ResetTimer();
  Resume();
}

// Leaves the lock itself as it is, so StopTimer and WaitCycle each call Resume afterwards.
void SpinLockTimer::ResetTimer() {
  WaitTimer = nullptr;
  Owner = nullptr;
}

Routine SpinLockTimer::WaitCycle(Handle<SpinLockTimer> timer) {
  timer->Pause();
  co_await Seconds(timer->SecondsToWait);
  if (!timer) co_return;
  timer->ResetTimer();
  timer->Resume();
}

Seconds SpinLockAnim::PlayAnimaTION(Handle<SceneObject> owner, std::string_view animationName) {
  const Handle<Animator> animator = owner->Get<Animator>();
  animator->Play(animationName);
  return Seconds(animator->FindClip(animationName)->Length());
}

Routine SpinLockAnim::PlaySimpleAnimaTOR(Handle<SceneObject> owner, int clipID) {
  constexpr float SECONDS_WITHOUT_ANIMATOR = 10;

  owner->SetActive(true);
  if (const Handle<Animator> animator = owner->FindInChildren<Animator>()) {
    // The animator may sit on a child, so its own object is passed on instead of `owner`.
    co_await PlayAnimaTION(animator->Owner(), animator->Clips().at(clipID)->Name());
  } else {
    log::Error("Cannot find AnimaTOR in {0}", owner->Name());
    co_await Seconds(SECONDS_WITHOUT_ANIMATOR);
  }
  if (owner) owner->SetActive(false);
}

}  // namespace tilehaven::ui
