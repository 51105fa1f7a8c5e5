/*
 * Reads the platform clock once per frame and derives both deltas from that one reading, which
 * becomes the base of the next.
 */
#include "engine/scene/time.h"

#include <algorithm>

#include "base/run_state.h"
#include "platform/clock.h"

namespace tilehaven::engine {

Time::FrameClock& Time::Clock() { return PerRun<FrameClock>(); }

Time::FrameClock::FrameClock() : reading(Use<platform::Clock>().SinceStart()) {}

double Time::UnscaledNow() { return Clock().reading.TotalSeconds(); }
void Time::SetScale(float scale) { Clock().scale = std::max(0.0f, scale); }

void Time::Advance(double rested) {
  FrameClock& clock = Clock();
  const TimeSpan reading = Use<platform::Clock>().SinceStart();
  const double elapsed = (reading - clock.reading).TotalSeconds();
  // After a 2 s stall at scale 1, game time moves by 1/3 s; had 1.8 s been rested, the cap would
  // be 2.13 s and all 2 s would pass.
  const double scaled = std::min<double>(elapsed, std::max(rested, 0.0) + LONGEST_FRAME) * clock.scale;
  clock.reading = reading;
  clock.unscaledDelta = static_cast<float>(elapsed);
  clock.delta = static_cast<float>(scaled);
  clock.now += scaled;
  ++clock.frames;
}

}  // namespace tilehaven::engine
