#include "core/net/server_clock.h"

#include <cmath>

#include "base/run_state_fwd.h"
#include "platform/clock.h"

namespace tilehaven::core {
namespace {

// A greater change means that one of the two clocks was set.
constexpr double JUMP_MILLISECONDS = 5'000;

}  // namespace

void ServerClock::Observe(DateTime responseServerTime) {
  // A missing stamp reads as the first day of the calendar, and from its last one the estimate would run off the end.
  const int year = responseServerTime.Year();
  if (year == DateTime::Min().Year() || year == DateTime::Max().Year()) return;

  const double sample = (Use<platform::Clock>().Now() - responseServerTime).TotalMilliseconds();
  const double stored = serverTimeDifferenceInMilliseconds;
  // The smallest sample is that of the reply that travelled fastest.
  if (stored == 0 || std::abs(sample - stored) > JUMP_MILLISECONDS || sample < stored) {
    serverTimeDifferenceInMilliseconds = sample;
  }
}

DateTime ServerClock::Now() const {
  return Use<platform::Clock>().Now().AddMilliseconds(-serverTimeDifferenceInMilliseconds);
}

}  // namespace tilehaven::core
