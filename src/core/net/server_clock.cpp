#include "core/net/server_clock.h"

#include <algorithm>
#include <cmath>

#include "base/run_state_fwd.h"
#include "platform/clock.h"

namespace tilehaven::core {
namespace {

// A greater change means that the server's clock was set, or that the answer is an old one given again.
constexpr double JUMP_MILLISECONDS = 5'000;

double SinceStartMilliseconds() { return Use<platform::Clock>().SinceStart().TotalMilliseconds(); }

}  // namespace

void ServerClock::Observe(DateTime responseServerTime) {
  // A missing stamp reads as the first day of the calendar, and from its last one the estimate would run off the end.
  const int year = responseServerTime.Year();
  if (year == DateTime::Min().Year() || year == DateTime::Max().Year()) return;

  const double sample =
      (responseServerTime.ToUniversalTime() - DateTime::UnixEpoch()).TotalMilliseconds() - SinceStartMilliseconds();
  const std::scoped_lock lock(mutex);
  // The latest sample is that of the reply that travelled fastest; a later clock shows at once.
  if (!serverAtStart || sample > *serverAtStart) {
    serverAtStart = sample;
    behind.reset();
    return;
  }
  if (*serverAtStart - sample <= JUMP_MILLISECONDS) {
    behind.reset();
    return;
  }
  // An answer given again as it was first given carries the time of then; a clock set back shows in every reply.
  if (behind && std::abs(*behind - sample) <= JUMP_MILLISECONDS) {
    serverAtStart = std::max(*behind, sample);
    behind.reset();
  } else {
    behind = sample;
  }
}

DateTime ServerClock::Now() const {
  const std::scoped_lock lock(mutex);
  if (!serverAtStart) return Use<platform::Clock>().Now();
  return (DateTime::UnixEpoch() + TimeSpan::FromMilliseconds(*serverAtStart + SinceStartMilliseconds())).ToLocalTime();
}

}  // namespace tilehaven::core
