#include "engine/window/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace tilehaven::engine {

void FramePacer::WaitForNextFrame() {
  constexpr double PERIOD = 1.0 / FRAMES_PER_SECOND;
  const double now = clock.SinceStart().TotalSeconds();
  // A frame that was a little late is made up for, but a stall is not followed by a rush.
  due = std::max(due + PERIOD, now - PERIOD);
  if (due > now) std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
}

}  // namespace tilehaven::engine
