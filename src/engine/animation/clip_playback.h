// One run of a clip on an object. Posing and events call into the game, which may stop the run meanwhile, so whoever
// advances it keeps it alive for the call.
#pragma once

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

  void Advance(float seconds);
  // Puts back the values that it found; once it is over, only the offsets.
  void Stop();

 private:
  struct Binding {
    AnimatedProperty property;
    size_t track;
    bool isFlag;
    // Of its track's keys, the one that came next at the last pose.
    size_t nextKey = 0;
  };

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

}  // namespace tilehaven::engine
