/*
 * Turns the system's wall clock and steady clock into dates and spans of 100-nanosecond ticks.
 */
#include "platform/clock.h"

#include "base/run_state.h"

namespace tilehaven::platform {
namespace {

// The integer division drops any part of a tick: 250 nanoseconds give 2.
TimeSpan ToSpan(std::chrono::nanoseconds duration) { return TimeSpan::FromTicks(duration.count() / 100); }

}  // namespace

DateTime SystemClock::UtcNow() const {
  return DateTime::UnixEpoch() + ToSpan(std::chrono::system_clock::now().time_since_epoch());
}

TimeSpan SystemClock::SinceStart() const { return ToSpan(std::chrono::steady_clock::now() - start); }

}  // namespace tilehaven::platform

namespace tilehaven {
INSTANTIATE_USE(platform::Clock);
}  // namespace tilehaven
