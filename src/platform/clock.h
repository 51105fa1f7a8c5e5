// The only source of the current time, so that a whole run can be put on a virtual clock. Any thread may read it.
#pragma once

#include <chrono>

#include "base/date_time.h"

namespace tilehaven::platform {

class Clock {
 public:
  virtual ~Clock() = default;

  // The device's wall clock. The player may have set it wrongly, and may change it at any moment.
  virtual DateTime UtcNow() const = 0;
  // Real time since the application started. It never jumps and never runs backwards.
  virtual TimeSpan SinceStart() const = 0;

  // The wall clock in `TimeZone::Local()`.
  DateTime Now() const { return UtcNow().ToLocalTime(); }
  DateTime Today() const { return Now().Date(); }
};

// The operating system's clocks.
class SystemClock final : public Clock {
 public:
  DateTime UtcNow() const override;
  TimeSpan SinceStart() const override;

 private:
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

}  // namespace tilehaven::platform
