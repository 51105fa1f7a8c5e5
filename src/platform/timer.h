// One-shot timers that run in real time, whatever the frames do. They fire on a worker thread, so a callback posts
// to the `Dispatcher` before it touches game state. Any thread may start and stop them, a callback too.
#pragma once

#include <cstdint>
#include <functional>

#include "base/date_time.h"

namespace tilehaven::platform {

// `TimerId{}` names no timer.
enum class TimerId : uint64_t {};

class Timer {
 public:
  virtual ~Timer() = default;

  // Never fires inside this call. Timers that are due at the same moment fire in the order of their start.
  virtual TimerId Start(TimeSpan delay, std::function<void()> callback) = 0;

  // True if the timer was still waiting, and so will never fire. It does not wait for a callback that has begun, so
  // a callback must own, or hold weakly, whatever it uses.
  virtual bool Stop(TimerId id) = 0;
};

}  // namespace tilehaven::platform
