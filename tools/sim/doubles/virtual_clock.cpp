#include "sim/doubles/virtual_clock.h"

#include <algorithm>
#include <utility>

#include "base/error.h"

namespace tilehaven::sim {

VirtualClock::VirtualClock(DateTime start) : wallAtStart(start.ToUniversalTime().Ticks()) {}

VirtualClock::~VirtualClock() {
  // One by one, while the queue is whole: what a callback owns may stop other timers as it is freed.
  while (timers.NextDue()) timers.PopNext();
}

void VirtualClock::Advance(TimeSpan span) {
  if (span < TimeSpan::Zero()) throw Error("Time cannot run backwards");
  std::unique_lock lock(mutex);
  const TimeSpan target = SinceStart() + span;
  while (timers.NextDue().value_or(TimeSpan::Max()) <= target) {
    elapsed = std::max(SinceStart(), timers.NextDue().value()).Ticks();
    platform::TimerQueue::Task task = timers.PopNext();
    lock.unlock();
    Guard("Timer", task);
    task = nullptr;
    lock.lock();
  }
  elapsed = std::max(SinceStart(), target).Ticks();
}

void VirtualClock::SetUtcNow(DateTime now) {
  const std::scoped_lock lock(mutex);
  wallAtStart = (now.ToUniversalTime() - SinceStart()).Ticks();
}

size_t VirtualClock::PendingTimers() const {
  const std::scoped_lock lock(mutex);
  return timers.Size();
}

DateTime VirtualClock::UtcNow() const { return DateTime::FromTicks(wallAtStart, DateTimeKind::Utc) + SinceStart(); }

TimeSpan VirtualClock::SinceStart() const { return TimeSpan::FromTicks(elapsed); }

platform::TimerId VirtualClock::Start(TimeSpan delay, std::function<void()> callback) {
  const std::scoped_lock lock(mutex);
  return timers.Add(SinceStart(), delay, std::move(callback));
}

bool VirtualClock::Stop(platform::TimerId id) {
  std::unique_lock lock(mutex);
  const auto task = timers.Remove(id);
  lock.unlock();
  return task.has_value();
}

}  // namespace tilehaven::sim
