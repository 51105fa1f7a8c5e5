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
  const TimeSpan target = SinceStart() + span;
  if (target.Ticks() < nextDue) {
    elapsed = target.Ticks();
    // A timer started on another thread meanwhile may have counted from the time before: it is not left behind.
    if (target.Ticks() < nextDue) return;
  }
  std::unique_lock lock(mutex);
  while (timers.NextDue().value_or(TimeSpan::Max()) <= target) {
    elapsed = std::max(SinceStart(), timers.NextDue().value()).Ticks();
    platform::TimerQueue::Task task = timers.PopNext();
    NoteNextDue();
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
  const platform::TimerId id = timers.Add(SinceStart(), delay, std::move(callback));
  NoteNextDue();
  return id;
}

bool VirtualClock::Stop(platform::TimerId id) {
  std::unique_lock lock(mutex);
  const auto task = timers.Remove(id);
  NoteNextDue();
  lock.unlock();
  return task.has_value();
}

void VirtualClock::NoteNextDue() { nextDue = timers.NextDue().value_or(TimeSpan::Max()).Ticks(); }

}  // namespace tilehaven::sim
