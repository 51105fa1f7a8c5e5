// What the painters need to know of the view that is being drawn.
#pragma once

#include "engine/render/camera.h"

namespace tilehaven::engine {

struct View {
  // Empty for the overlay.
  Handle<Camera> camera;
  Mat4 worldToClip{1};
  // In pixels.
  Vec2 size{1};
  Vec3 eye{0};
  Vec3 forward = FORWARD;

  float DistanceTo(Vec3 point) const { return glm::dot(point - eye, forward); }
};

}  // namespace tilehaven::engine
