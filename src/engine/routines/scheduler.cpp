#include "engine/routines/scheduler.h"

#include <string>

#include "engine/scene/frame_due.h"
#include "engine/scene/time.h"

namespace tilehaven::engine {

Task::Task(Routine routine, std::string_view ownerName)
    : root(std::move(routine)), innermost(root->frame), ownerName(ownerName) {
  innermost.promise().task = this;
}

void Task::Step() {
  wait = nullptr;
  // Nested routines are entered and left from this loop, so a long chain of them needs no stack.
  while (state == State::Running && !wait) {
    if (!OwnersAreAlive()) return Stop();
    const Routine::Frame frame = innermost;
    frame.resume();
    if (!frame.done()) continue;
    if (!frame.promise().caller) return End(frame.promise().error);
    innermost = frame.promise().caller;
  }
}

// Every frame of every waiting routine, so in line in the scheduler's pass, its only caller.
[[gnu::always_inline]] inline void Task::ResumeIfReady(bool endOfFrame) {
  if (state != State::Running || !wait || waitIsForEndOfFrame != endOfFrame) return;
  if (!OwnersAreAlive()) return Stop();
  if (timer) {
    // As the wait would answer.
    if (Time::FrameCount() < timer->earliestFrame) return;
    if ((timer->unscaled ? Time::UnscaledNow() : Time::Now()) < timer->deadline) return;
  } else {
    try {
      if (!wait->IsOver()) return;
    } catch (const std::exception&) {
      return End(std::current_exception());
    }
  }
  Step();
}

void Task::Stop() {
  if (state != State::Running) return;
  state = State::Stopped;
  ++endings;
  for (const std::weak_ptr<Task>& waiter : std::exchange(waiters, {})) {
    if (const std::shared_ptr<Task> task = waiter.lock()) task->Stop();
  }
}

bool Task::OwnersAreAlive() const {
  for (Routine::Frame frame = innermost; frame; frame = frame.promise().caller) {
    if (frame.promise().self && !*frame.promise().self) return false;
  }
  return true;
}

void Task::End(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const RoutineFailed&) {
    // Logged where it began.
  } catch (const std::exception& uncaught) {
    LogUncaught("a routine of " + std::string(ownerName), uncaught);
  }
  if (state != State::Running) return;
  state = error ? State::Failed : State::Finished;
  ++endings;
  for (const std::weak_ptr<Task>& waiter : std::exchange(waiters, {})) {
    if (const std::shared_ptr<Task> task = waiter.lock()) task->Step();
  }
}

Scheduler::~Scheduler() {
  for (const std::shared_ptr<Task>& task : tasks) task->Stop();
  Reap();
}

void Scheduler::Resume(bool endOfFrame, int64_t endOfFrameWaits) {
  bool leftWaiting = false;
  // Those started on the way have had their first step.
  // Half of them wait for the other pass: those are passed over here, without a call.
  for (size_t i = 0, count = tasks.size(); i < count; ++i) {
    Task& task = *tasks[i];
    if (task.state == Task::State::Running && task.wait && task.waitIsForEndOfFrame == endOfFrame) {
      task.ResumeIfReady(endOfFrame);
      if (endOfFrame) leftWaiting |= task.state == Task::State::Running && task.wait && task.waitIsForEndOfFrame;
    }
  }
  // One that began such a wait during this pass, after its place was passed, has raised the count meanwhile.
  if (endOfFrame && !leftWaiting) endOfFramePassedAt = endOfFrameWaits;
}

void Scheduler::NoteDue() const {
  for (const std::shared_ptr<Task>& task : tasks) {
    if (task->state != Task::State::Running || !task->wait) continue;
    if (task->waitIsForEndOfFrame || task->wait->IsForNextFrame()) {
      FrameDue::Now();
    } else if (const std::optional<Task::Timer>& timer = task->timer) {
      if (Time::FrameCount() < timer->earliestFrame) {
        FrameDue::Now();
      } else if (timer->unscaled) {
        FrameDue::At(timer->deadline);
      } else {
        FrameDue::AtGameTime(timer->deadline);
      }
    }
  }
}

void Scheduler::Sweep() {
  sweptAt = Task::endings;
  // By index: the locals of a freed frame may start or stop routines.
  bool freed = false;
  for (size_t i = 0; i < tasks.size(); ++i) {
    if (tasks[i]->state == Task::State::Running) continue;
    tasks[i]->root.reset();
    freed = true;
  }
  // Only a frame freed here leaves a task without one.
  if (freed) std::erase_if(tasks, [](const std::shared_ptr<Task>& task) { return !task->root; });
}

}  // namespace tilehaven::engine
