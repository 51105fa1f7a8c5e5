// A world on the steerable platform, stepped frame by frame on the virtual clock.
#pragma once

#include <functional>

#include "engine/scene/world.h"
#include "sim/doubles/virtual_platform.h"
#include "sim/driver/person.h"

namespace tilehaven::sim {

class Stage {
 public:
  explicit Stage(VirtualPlatformOptions options = {}) : platform(std::move(options)) {}

  void RunFrames(int count = 1);
  void RunSeconds(double seconds);
  // Until the condition holds, which is asked before each frame. False when the time runs out first.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double seconds = 30);

  VirtualPlatform platform;
  engine::World world;
  Person person{*this};
  double frameSeconds = 1.0 / 60;

 private:
  // A frame's span, worked out again only when its length in seconds has been changed.
  TimeSpan FrameSpan();

  double spanSeconds = 0;
  TimeSpan span;
};

}  // namespace tilehaven::sim
