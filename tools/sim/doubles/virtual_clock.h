// A clock that moves only when it is told to, with the worker timers that run on it. Timers fire on the thread that
// advances the clock, so a run repeats exactly.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/clock.h"
#include "platform/timer.h"
#include "platform/timer_queue.h"

namespace tilehaven::sim {

class VirtualClock final : public platform::Clock, public platform::Timer {
 public:
  explicit VirtualClock(DateTime start);
  ~VirtualClock() override;

  // Lets time pass. Timers fire in order, each with the clock at its due time, those started meanwhile included.
  void Advance(TimeSpan span);
  void AdvanceSeconds(double seconds) { Advance(TimeSpan::FromSeconds(seconds)); }
  // Sets the wall clock as a player would: no time passes and no timer fires.
  void SetUtcNow(DateTime now);
  size_t PendingTimers() const;

  DateTime UtcNow() const override;
  TimeSpan SinceStart() const override;
  platform::TimerId Start(TimeSpan delay, std::function<void()> callback) override;
  bool Stop(platform::TimerId id) override;

 private:
  // The first timer's due time, or the largest span, kept under the lock with each change of the timers.
  void NoteNextDue();

  // Guards the timers and orders the changes of time. The time itself is read without it: the game reads the clock
  // tens of thousands of times a match.
  mutable std::mutex mutex;
  // The ticks of a UTC date, and of a span.
  std::atomic<int64_t> wallAtStart;
  std::atomic<int64_t> elapsed{0};
  platform::TimerQueue timers;
  // Read without the lock, so that a frame with no timer due takes none: most frames are such.
  std::atomic<int64_t> nextDue{TimeSpan::Max().Ticks()};
};

}  // namespace tilehaven::sim
