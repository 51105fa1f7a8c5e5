#include "engine/window/frame_pacer.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace tilehaven::engine {
namespace {

constexpr double FULL_PACE = 1.0 / FramePacer::FRAMES_PER_SECOND;
// A wait for a due time ends a little after it, so that the round falls past it, not a hair before.
constexpr double PAST_DUE = 0.001;
// A wait with no end is made of waits this long.
constexpr double LONGEST_WAIT = 1;

}  // namespace

void FramePacer::WaitForNextFrame(double period, bool (*wait)(double seconds)) {
  const double now = clock.SinceStart().TotalSeconds();
  const double last = due;
  // A frame that was a little late is made up for, but a stall is not followed by a rush.
  due = std::max(due + period, now - std::min(period, FULL_PACE));
  for (double left = due - now; left > 0; left = due - clock.SinceStart().TotalSeconds()) {
    if (!wait) {
      std::this_thread::sleep_for(std::chrono::duration<double>(left));
      return;
    }
    if (wait(left)) {
      // The round comes now, though never sooner than the full pace would bring it, and the next a period after it.
      due = std::max(clock.SinceStart().TotalSeconds(), last + FULL_PACE);
      wait = nullptr;
    }
  }
}

double FramePacer::WaitUntil(double dueOnClock, const platform::Clock& gameClock, double period,
                             bool (*wait)(double seconds)) {
  const double now = clock.SinceStart().TotalSeconds();
  const double last = due;
  due = std::max(due + period, now - std::min(period, FULL_PACE));
  if (dueOnClock > -INFINITY) {
    due = std::max(due, now + (dueOnClock - gameClock.SinceStart().TotalSeconds()) + PAST_DUE);
  }
  for (double left = due - now; left > 0; left = due - clock.SinceStart().TotalSeconds()) {
    if (!wait) {
      std::this_thread::sleep_for(std::chrono::duration<double>(left));
      break;
    }
    if (wait(std::min(left, LONGEST_WAIT))) {
      due = std::max(clock.SinceStart().TotalSeconds(), last + FULL_PACE);
      wait = nullptr;
    }
  }
  return std::max(0.0, clock.SinceStart().TotalSeconds() - last - FULL_PACE);
}

}  // namespace tilehaven::engine
