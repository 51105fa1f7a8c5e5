// Keyframes for an object and its descendants, which an Animator plays.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/content/asset.h"

namespace tilehaven::engine {

struct ClipTrack {
  DECLARE_STRUCT(ClipTrack);

  std::string path;      // Of a descendant; empty for the animator's own object.
  std::string property;  // position, offset, rotation, scale, active or Class.field; then perhaps .x or .a.
  Curve keys;
};

// Calls a method of the nearest component that has it, on the object at the path or above.
struct ClipEvent {
  DECLARE_STRUCT(ClipEvent);

  float time = 0;
  std::string path;
  std::string method;
  std::string argument;
};

class AnimationClip final : public Asset {
  DECLARE_CLASS(AnimationClip, Asset);

  // In seconds: up to the last key or event, or `length` where that is more.
  float Length() const;

  float length = 0;
  bool loop = false;
  std::string next;  // The clip that follows. Without one, the last pose stays.
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;
};

}  // namespace tilehaven::engine
