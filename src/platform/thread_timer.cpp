/*
 * Runs callbacks on one worker thread, which sleeps in `Run` until the earliest due time and looks
 * at the queue again when `Start` wakes it. One mutex guards the queue and `ending`, and `Run`
 * lets go of it around a callback, so that the callback can start and stop timers itself. The
 * destructor joins the worker before it empties the queue, so it must not run on the worker.
 */
#include "platform/thread_timer.h"

#include <utility>

#include "base/error.h"

namespace tilehaven::platform {

ThreadTimer::ThreadTimer() : worker([this] { Run(); }) {}

ThreadTimer::~ThreadTimer() {
  {
    const std::scoped_lock lock(mutex);
    ending = true;
  }
  changed.notify_one();
  worker.join();
  // One by one, while the queue is whole: what a callback owns may stop other timers as it is freed.
  while (timers.NextDue()) timers.PopNext();
}

TimerId ThreadTimer::Start(TimeSpan delay, std::function<void()> callback) {
  const std::scoped_lock lock(mutex);
  // The worker cannot look at the queue before this lock is released, so it finds the new timer
  // although the wake-up comes first.
  changed.notify_one();
  return timers.Add(clock.SinceStart(), delay, std::move(callback));
}

bool ThreadTimer::Stop(TimerId id) {
  std::unique_lock lock(mutex);
  const auto task = timers.Remove(id);
  lock.unlock();
  return task.has_value();
}

void ThreadTimer::Run() {
  std::unique_lock lock(mutex);
  while (!ending) {
    const std::optional<TimeSpan> due = timers.NextDue();
    if (!due) {
      changed.wait(lock);
    } else if (const TimeSpan left = *due - clock.SinceStart(); left > TimeSpan::Zero()) {
      // A tick is 100 ns: 10,000 ticks left make a wait of 1,000,000 ns, or 1 ms.
      changed.wait_for(lock, std::chrono::nanoseconds(left.Ticks() * 100));
    } else {
      TimerQueue::Task task = timers.PopNext();
      lock.unlock();
      Guard("Timer", task);
      // Frees what the callback owns while the mutex is still open, since a destructor in there
      // may call `Stop`.
      task = nullptr;
      lock.lock();
    }
  }
}

}  // namespace tilehaven::platform
