// Game time in seconds. It stands still within a frame.
#pragma once

#include <cstdint>

namespace tilehaven::engine {

class Time {
 public:
  static constexpr float FIXED_STEP = 0.02f;
  // After a stall, scaled time moves on by no more than this, so that animations are not skipped.
  static constexpr float LONGEST_FRAME = 1.0f / 3;

  static float Delta();
  static float UnscaledDelta();
  static double Now();
  static double UnscaledNow();
  static int64_t FrameCount();

  static float Scale();
  // Takes effect from the next frame.
  static void SetScale(float scale);

 private:
  friend class World;

  // Starts a frame at the platform clock's present reading.
  static void Advance();
};

}  // namespace tilehaven::engine
