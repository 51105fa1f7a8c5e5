#include "engine/scene/time.h"

#include <algorithm>

#include "base/run_state.h"
#include "platform/clock.h"

namespace tilehaven::engine {
namespace {

struct FrameClock {
  TimeSpan reading = Use<platform::Clock>().SinceStart();
  float delta = 0;
  float unscaledDelta = 0;
  double now = 0;
  float scale = 1;
  int64_t frames = 0;
};

}  // namespace

float Time::Delta() { return PerRun<FrameClock>().delta; }
float Time::UnscaledDelta() { return PerRun<FrameClock>().unscaledDelta; }
double Time::Now() { return PerRun<FrameClock>().now; }
double Time::UnscaledNow() { return PerRun<FrameClock>().reading.TotalSeconds(); }
int64_t Time::FrameCount() { return PerRun<FrameClock>().frames; }
float Time::Scale() { return PerRun<FrameClock>().scale; }
void Time::SetScale(float scale) { PerRun<FrameClock>().scale = std::max(0.0f, scale); }

void Time::Advance() {
  FrameClock& clock = PerRun<FrameClock>();
  const TimeSpan reading = Use<platform::Clock>().SinceStart();
  const double elapsed = (reading - clock.reading).TotalSeconds();
  const double scaled = std::min<double>(elapsed, LONGEST_FRAME) * clock.scale;
  clock.reading = reading;
  clock.unscaledDelta = static_cast<float>(elapsed);
  clock.delta = static_cast<float>(scaled);
  clock.now += scaled;
  ++clock.frames;
}

}  // namespace tilehaven::engine
