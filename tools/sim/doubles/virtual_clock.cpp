#include "sim/doubles/virtual_clock.h"

#include <algorithm>
#include <utility>

#include "base/error.h"

namespace tilehaven::sim {

VirtualClock::VirtualClock(DateTime start) : wallAtStart(start.ToUniversalTime()) {}

VirtualClock::~VirtualClock() {
  // One by one, while the queue is whole: what a callback owns may stop other timers as it is freed.
  while (timers.NextDue()) timers.PopNext();
}

void VirtualClock::Advance(TimeSpan span) {
  if (span < TimeSpan::Zero()) throw Error("Time cannot run backwards");
  std::unique_lock lock(mutex);
  const TimeSpan target = elapsed + span;
  while (timers.NextDue().value_or(TimeSpan::Max()) <= target) {
    elapsed = std::max(elapsed, timers.NextDue().value());
    platform::TimerQueue::Task task = timers.PopNext();
    lock.unlock();
    Guard("Timer", task);
    task = nullptr;
    lock.lock();
  }
  elapsed = std::max(elapsed, target);
}

void VirtualClock::SetUtcNow(DateTime now) {
  const std::scoped_lock lock(mutex);
  wallAtStart = now.ToUniversalTime() - elapsed;
}

size_t VirtualClock::PendingTimers() const {
  const std::scoped_lock lock(mutex);
  return timers.Size();
}

DateTime VirtualClock::UtcNow() const {
  const std::scoped_lock lock(mutex);
  return wallAtStart + elapsed;
}

TimeSpan VirtualClock::SinceStart() const {
  const std::scoped_lock lock(mutex);
  return elapsed;
}

platform::TimerId VirtualClock::Start(TimeSpan delay, std::function<void()> callback) {
  const std::scoped_lock lock(mutex);
  return timers.Add(elapsed, delay, std::move(callback));
}

bool VirtualClock::Stop(platform::TimerId id) {
  std::unique_lock lock(mutex);
  const auto task = timers.Remove(id);
  lock.unlock();
  return task.has_value();
}

}  // namespace tilehaven::sim
