// When the next frame is wanted. What moves or waits says so here as it goes, at any time; the loop that runs the
// frames asks `World::NextDue` after each, which adds what the world itself holds, and may sleep until then. Input
// and messages posted to the dispatcher wake it anyway.
#pragma once

#include <algorithm>
#include <cmath>

namespace tilehaven::engine {

class FrameDue {
 public:
  // At the full pace: something moves.
  static void Now() { earliest = -INFINITY; }
  // On the unscaled frame clock, `Time::UnscaledNow`'s.
  static void At(double unscaledTime) { earliest = std::min(earliest, unscaledTime); }
  // In game time, which runs at the time scale; never while it stands still.
  static void AtGameTime(double time);
  // The next step of ambient motion, when slow loops and polling hooks move; at once where there is no such pace.
  static void AtNextAmbientStep();

 private:
  friend class World;

  // Gives what was asked for since the last call, and forgets it.
  static double Take() { return std::exchange(earliest, INFINITY); }

  static inline double earliest = INFINITY;
};

}  // namespace tilehaven::engine
