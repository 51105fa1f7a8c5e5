// The surface that the game is shown on, in pixels. The window keeps it up to date; without one it is 1920 by 1080.
#pragma once

#include "engine/math.h"

namespace tilehaven::engine {

class Display {
 public:
  static int Width();
  static int Height();
  static Vec2 Size() { return {Width(), Height()}; }
  static float Aspect() { return Size().x / Size().y; }
  // Each side is at least 1.
  static void SetSize(int width, int height);
};

}  // namespace tilehaven::engine
