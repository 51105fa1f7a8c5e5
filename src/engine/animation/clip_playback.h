// One run of a clip on an object. Posing and events call into the game, which may stop the run meanwhile, so whoever
// advances it keeps it alive for the call.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "engine/animation/animated_property.h"
#include "engine/animation/animation_clip.h"

namespace tilehaven::engine {

class ClipPlayback {
 public:
  ClipPlayback(Handle<SceneObject> root, Shared<AnimationClip> clip, float normalizedStart);

  const Shared<AnimationClip>& Clip() const { return clip; }
  float NormalizedTime() const;
  bool IsOver() const { return over; }

  // In line, with the pose: it is every frame of every playing clip.
  void Advance(float seconds);
  // Puts back the values that it found; once it is over, only the offsets.
  void Stop();

 private:
  struct Binding {
    AnimatedProperty property;
    // Of the clip, which the playback holds; a clip's tracks stay as they were loaded.
    const Curve* keys;
    bool isFlag;
    // Of its track's keys, the one that came next at the last pose.
    size_t nextKey = 0;
  };

  // Frame times are rounded, and their sum must not miss the end by a hair.
  static constexpr double TOLERANCE = 1e-5;

  void Bind();
  SceneObject& ObjectAt(const std::string& path) const;
  // fmod(time, length), cheaper.
  double TimeInLoop();
  double Recount();
  void Pose();
  void RaiseEvents(double since) const;

  Handle<SceneObject> root;
  Shared<AnimationClip> clip;
  double length;
  bool loops;
  double time;
  double loopsDone = 0;
  std::vector<Binding> bindings;
  bool bound = false;
  bool over = false;
  bool stopped = false;
};

[[gnu::always_inline]] inline void ClipPlayback::Advance(float seconds) {
  if (over || stopped) return;
  // Not before, so that whoever starts a clip can still place and fill its objects.
  if (!std::exchange(bound, true)) Bind();

  const double since = time;
  if (seconds > 0) time += seconds;
  over = !loops && time >= length - TOLERANCE;
  if (over) time = length;
  Pose();
  // Most clips have none.
  if (!clip->events.empty()) RaiseEvents(since);
}

inline double ClipPlayback::TimeInLoop() {
  // The remainder for the right count of loops is exact, so one rounding gives it as fmod would, bit for bit.
  const double rest = std::fma(-loopsDone, length, time);
  // The count from the frame before is mostly right.
  return rest >= 0 && rest < length ? rest : Recount();
}

[[gnu::always_inline]] inline void ClipPlayback::Pose() {
  const auto at = static_cast<float>(loops ? TimeInLoop() : time);
  for (Binding& binding : bindings) {
    if (stopped) return;
    const Curve& keys = *binding.keys;
    binding.property.Set(binding.isFlag ? keys.SampleHeld(at) : keys.Sample(at, binding.nextKey));
  }
}

}  // namespace tilehaven::engine
