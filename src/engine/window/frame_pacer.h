// Holds a loop to sixty rounds a second by sleeping. Time that the loop spends waiting for the display counts.
#pragma once

#include "platform/clock.h"

namespace tilehaven::engine {

class FramePacer {
 public:
  static constexpr int FRAMES_PER_SECOND = 60;

  void WaitForNextFrame();

 private:
  // Real time, whatever clock the game runs on.
  platform::SystemClock clock;
  double due = 0;
};

}  // namespace tilehaven::engine
