/*
 * Takes a component through its hooks and keeps the handles of its routines and delayed calls.
 * Enabling, disabling and destruction only change flags and then call Settle, which compares them
 * with the owner's state and runs the hooks that are due. Routines and delayed calls start alike
 * through Launch but are listed apart, so either kind can be stopped alone.
 */
#include "engine/scene/component.h"

#include "base/log.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/frame_due.h"
#include "engine/scene/world.h"

namespace tilehaven::engine {
namespace {

Routine Repeat(float firstDelay, std::optional<float> period, std::function<void()> call) {
  // A negative Seconds would not wait, and the call would run inside CallAfter; clamped to 0, it
  // runs a frame later.
  co_await Seconds(std::max(firstDelay, 0.0f));
  while (true) {
    Guard("a delayed call", call);
    if (!period) co_return;
    // A negative period would loop here without ever suspending; clamped to 0, it calls once a
    // frame.
    co_await Seconds(std::max(*period, 0.0f));
  }
}

void StopAll(std::vector<RoutineHandle>& list) {
  for (const RoutineHandle& routine : list) routine.Stop();
  list.clear();
}

}  // namespace

DEFINE_CLASS(Component, "Component", FIELD(enabled));
DEFINE_CLASS(Anchor, "Anchor");

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  if (enabled) World::Current().QueueFirstRun(*this);
  Settle();
}

void Component::Destroy() { World::Current().QueueDestruction(*this); }

void Component::DestroyNow() {
  if (dying || !IsAlive()) return;
  RunDestroyHook();
  if (IsAlive()) owner->Remove(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (owner->IsActiveInScene() && !dying) return Launch(std::move(routine), routines);
  log::Warning("A routine of {0} was not started: {1} is inactive", GetClass().Name(), owner->Path());
  // Awaiting an empty handle goes on at once, whereas awaiting this stopped task stops the waiter.
  const auto stopped = std::make_shared<Task>(std::move(routine), GetClass().Name());
  stopped->Stop();
  return RoutineHandle(stopped);
}

void Component::StopAllRoutines() { StopAll(routines); }

RoutineHandle Component::CallAfter(float seconds, std::function<void()> call) {
  return dying ? nullptr : Launch(Repeat(seconds, std::nullopt, std::move(call)), calls);
}

RoutineHandle Component::CallEvery(float firstDelay, float period, std::function<void()> call) {
  return dying ? nullptr : Launch(Repeat(firstDelay, period, std::move(call)), calls);
}

void Component::CancelCalls() { StopAll(calls); }

RoutineHandle Component::Launch(Routine routine, std::vector<RoutineHandle>& list) {
  const auto task = std::make_shared<Task>(std::move(routine), GetClass().Name());
  std::erase_if(list, [](const RoutineHandle& other) { return !other.IsRunning(); });
  list.emplace_back(task);
  World::Current().scheduler->Add(task);
  // Stepped only once it is listed, so that StopAllRoutines or CancelCalls from within the first
  // step reaches it.
  task->Step();
  return RoutineHandle(task);
}

void Component::Decline(Tick tick) {
  declined[tick] = true;
  World::Current().Unlist(*this, tick);
}

void Component::RestHook(Tick tick) {
  if (live) World::Current().SetDue(*this, tick, false);
}

void Component::WakeHook(Tick tick) {
  if (!live) return;
  World::Current().SetDue(*this, tick, true);
  // It has work now, not at the next poll.
  FrameDue::Now();
}

void Component::Settle() {
  const auto isPresent = [this] { return owner->IsActiveInScene() && !dying; };
  if (!created && isPresent()) {
    created = true;
    RunHook([this] { OnCreate(); });
  }
  if (live == (enabled && isPresent())) return;
  // Flipped before the hook runs: SetEnabled(false) inside OnEnable re-enters Settle, which then
  // sees a live component and runs OnDisable.
  live = !live;
  World::Current().OnLivenessChanged(*this);
  RunHook([this] { live ? OnEnable() : OnDisable(); });
}

void Component::RunDestroyHook() {
  // Makes Settle treat the component as absent, so a live one gets OnDisable before OnDestroy, and
  // keeps those hooks from starting new routines or calls.
  dying = true;
  StopAllRoutines();
  CancelCalls();
  Settle();
  if (created) RunHook([this] { OnDestroy(); });
}

void Component::LogHookError(const std::exception& error) const {
  LogUncaught(GetClass().Name() + " on " + owner->Path(), error);
}

}  // namespace tilehaven::engine
