/*
 * Moves the virtual clock on before the world's frame, so that the frame runs at its new time.
 */
#include "sim/driver/stage.h"

#include <cmath>

namespace tilehaven::sim {

void Stage::RunFrames(int count) {
  for (int i = 0; i < count; ++i) {
    platform.Clock().Advance(FrameSpan());
    world.RunFrame();
  }
}

TimeSpan Stage::FrameSpan() {
  if (frameSeconds != spanSeconds) span = TimeSpan::FromSeconds(spanSeconds = frameSeconds);
  return span;
}

// Rounds up to whole frames: at 60 a second, 0.51 seconds is 30.6, so 31.
void Stage::RunSeconds(double seconds) { RunFrames(static_cast<int>(std::ceil(seconds / frameSeconds - 1e-6))); }

bool Stage::RunUntil(const std::function<bool()>& condition, double seconds) {
  for (double elapsed = 0; !condition(); elapsed += frameSeconds) {
    if (elapsed >= seconds) return false;
    RunFrames();
  }
  return true;
}

}  // namespace tilehaven::sim
