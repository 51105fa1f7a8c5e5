#include "engine/window/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace tilehaven::engine {

void FramePacer::WaitForNextFrame(double period, bool (*wait)(double seconds)) {
  const double now = clock.SinceStart().TotalSeconds();
  const double last = due;
  // A frame that was a little late is made up for, but a stall is not followed by a rush.
  due = std::max(due + period, now - std::min(period, 1.0 / FRAMES_PER_SECOND));
  for (double left = due - now; left > 0; left = due - clock.SinceStart().TotalSeconds()) {
    if (!wait) {
      std::this_thread::sleep_for(std::chrono::duration<double>(left));
      return;
    }
    if (wait(left)) {
      // The round comes now, though never sooner than the full pace would bring it, and the next a period after it.
      due = std::max(clock.SinceStart().TotalSeconds(), last + 1.0 / FRAMES_PER_SECOND);
      wait = nullptr;
    }
  }
}

}  // namespace tilehaven::engine
