// Ambient motion, endless loops and streams of slow particles, may step more seldom than the frames where that does
// not show, so that a still screen with such motion on it is drawn only at each step. The window sets the step; without
// it, as in simulations and tests, everything moves at every frame.
#pragma once

#include <cmath>

#include "engine/scene/time.h"

namespace tilehaven::engine {

struct AmbientPace {
  // Seconds of game time between steps, which fall at its multiples, so that all ambient motion steps together.
  static inline double step = 0;

  static double StepBefore(double time) { return std::floor(time / step) * step; }
  // Whether the frame crossed the time of a step.
  static bool IsStepFrame() { return StepBefore(Time::Now()) > Time::Now() - Time::Delta(); }
};

}  // namespace tilehaven::engine
