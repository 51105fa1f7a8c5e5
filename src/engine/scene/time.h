// Game time in seconds. It stands still within a frame.
#pragma once

#include <cstdint>

#include "base/date_time.h"

namespace tilehaven::engine {

class Time {
 public:
  static constexpr float FIXED_STEP = 0.02f;
  // After a stall, scaled time moves on by no more than this, so that animations are not skipped.
  static constexpr float LONGEST_FRAME = 1.0f / 3;

  // Inline: hooks, graphs and waits ask many times a frame.
  static float Delta() { return Clock().delta; }
  static float UnscaledDelta() { return Clock().unscaledDelta; }
  static double Now() { return Clock().now; }
  static double UnscaledNow();
  static int64_t FrameCount() { return Clock().frames; }

  static float Scale() { return Clock().scale; }
  // Takes effect from the next frame.
  static void SetScale(float scale);

 private:
  friend class World;

  struct FrameClock {
    // At the platform clock's reading when a run first asks.
    FrameClock();

    TimeSpan reading;
    float delta = 0;
    float unscaledDelta = 0;
    double now = 0;
    float scale = 1;
    int64_t frames = 0;
  };

  // This run's, kept out of line so that the frame clock's includers do not see the run state.
  static FrameClock& Clock();
  // Starts a frame at the platform clock's present reading. Of the time since the last, `rested` was slept through
  // for want of anything to do, and so passes whole.
  static void Advance(double rested);
};

}  // namespace tilehaven::engine
