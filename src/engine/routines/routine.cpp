/*
 * Ties coroutine frames to the Task that steps them: what is awaited gets recorded in the Task,
 * and control then returns to Task::Step.
 */
#include "engine/routines/routine.h"

#include "engine/routines/scheduler.h"

namespace tilehaven::engine {

void Routine::await_suspend(Frame caller) {
  Task* task = caller.promise().task;
  frame.promise().task = task;
  frame.promise().caller = caller;
  // Task::Step finds no wait set, so its loop resumes this nested frame next and returns through
  // `caller` once it is done.
  task->innermost = frame;
}

void Wait::await_suspend(Routine::Frame frame) {
  Task& task = *frame.promise().task;
  task.wait = this;
  task.waitIsForEndOfFrame = IsForEndOfFrame();
  if (task.waitIsForEndOfFrame) ++Task::endOfFrameWaits;
  task.timer.reset();
}

bool RoutineHandle::IsRunning() const { return task && task->state == Task::State::Running; }

void RoutineHandle::Stop() const {
  if (task) task->Stop();
}

bool RoutineHandle::Awaiter::IsOver() {
  return !awaited || awaited->state == Task::State::Finished || awaited->state == Task::State::Failed;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Frame frame) {
  Wait::await_suspend(frame);
  Task& waiter = *frame.promise().task;
  // A stopped task never wakes its waiters, so one that begins to wait now is stopped as well.
  if (awaited->state == Task::State::Stopped) return waiter.Stop();
  awaited->waiters.push_back(waiter.weak_from_this());
}

void RoutineHandle::Awaiter::await_resume() const {
  if (awaited && awaited->state == Task::State::Failed) throw RoutineFailed();
}

}  // namespace tilehaven::engine
