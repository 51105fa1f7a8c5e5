// Holds a loop to so many rounds a second by waiting. Time that the loop spends waiting for the display counts.
#pragma once

#include "platform/clock.h"

namespace tilehaven::engine {

class FramePacer {
 public:
  static constexpr int FRAMES_PER_SECOND = 60;

  // Returns at the next round's time, sleeping till then, or else waiting through `wait`, which waits for at most the
  // seconds that it is given and tells whether something came that should end the wait at once.
  void WaitForNextFrame(double period = 1.0 / FRAMES_PER_SECOND, bool (*wait)(double seconds) = nullptr);

  // Waits through `wait` until `due`, in seconds of `clock`, which may be any steady clock, or forever when it is
  // infinite; but no sooner than a period after the last round. What ends the wait brings the round at once, though
  // never sooner than the full pace would. Returns the seconds waited beyond a round at the full pace.
  double WaitUntil(double due, const platform::Clock& clock, double period, bool (*wait)(double seconds));

 private:
  // Real time, whatever clock the game runs on.
  platform::SystemClock clock;
  double due = 0;
};

}  // namespace tilehaven::engine
