// Plays one of its clips at a time on its object, while it is live. Whenever it becomes live the first clip starts,
// unless `autoPlay` is off. Triggers and flags are named after the clips that they play.
//
// A clip that reaches its end leaves its last pose. One that is cut short, by another or by the animator being switched
// off, puts back the values that it found.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"

namespace tilehaven::engine {

class ClipPlayback;

class Animator final : public Component {
  DECLARE_CLASS(Animator, Component);

  const std::vector<Shared<AnimationClip>>& Clips() const { return clips; }
  void AddClip(Shared<AnimationClip> clip) { clips.push_back(std::move(clip)); }
  // Or empty.
  Shared<AnimationClip> FindClip(std::string_view name) const;

  // From that share of its length, also when it is playing already. An unknown name is a warning.
  void Play(std::string_view clipName, float normalizedTime = 0);
  // Plays the clip from the next update, unless the trigger is reset before.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // The clip plays while the flag is set, and again after any other clip.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }

  // The clip that is playing or has played last, or empty.
  Shared<AnimationClip> CurrentClip() const;
  // The time played over the clip's length: 0 with no clip, 1 or more once it is over or has looped.
  float NormalizedTime() const;
  // Whether a clip is under way or about to start.
  bool IsPlaying() const;

  // Moves on by that time and poses the objects, live or not. The engine does this every frame.
  void Update(float seconds);

 private:
  void OnEnable() override;
  void OnFirstRun() override { Update(0); }
  void OnLateFrame() override;
  void OnDisable() override;

  Shared<AnimationClip> RequireClip(std::string_view name) const;
  // Update, telling whether a clip was under way.
  bool Step(float seconds);
  void Switch(Shared<AnimationClip> clip, float startTime = 0);
  // What plays when nothing else does, or empty.
  Shared<AnimationClip> RestingClip() const;

  std::vector<Shared<AnimationClip>> clips;
  bool autoPlay = true;
  bool unscaled = false;
  float speed = 1;

  std::shared_ptr<ClipPlayback> playback;
  // Posing and events call into the game, which may switch clips meanwhile: what is switched away from during a step
  // is kept until the outermost step ends, instead of the playback being copied at every step to keep it alive.
  std::vector<std::shared_ptr<ClipPlayback>> retired;
  int stepping = 0;
  // Of an ambient loop, between its steps.
  float heldSeconds = 0;
  Shared<AnimationClip> triggered;
  std::vector<Shared<AnimationClip>> flagged;
};

}  // namespace tilehaven::engine
