#include "engine/animation/animator.h"

#include "engine/animation/ambient_pace.h"

#include <algorithm>

#include "base/log.h"
#include "engine/animation/clip_playback.h"
#include "engine/scene/frame_due.h"
#include "engine/scene/time.h"

namespace tilehaven::engine {

DEFINE_CLASS(Animator, "Animator", FIELD_AS(clips, "clip"), FIELD(autoPlay), FIELD(unscaled), FIELD(speed));

Shared<AnimationClip> Animator::FindClip(std::string_view name) const {
  const auto found = std::ranges::find_if(clips, [&](const auto& clip) { return clip && clip->Name() == name; });
  return found == clips.end() ? nullptr : *found;
}

Shared<AnimationClip> Animator::RequireClip(std::string_view name) const {
  Shared<AnimationClip> clip = FindClip(name);
  if (!clip) log::Warning("The animator of {0} has no clip \"{1}\"", Owner().Path(), name);
  return clip;
}

void Animator::Play(std::string_view clipName, float normalizedTime) {
  if (const Shared<AnimationClip> clip = RequireClip(clipName)) Switch(clip, normalizedTime);
}

void Animator::SetTrigger(std::string_view name) {
  if (const Shared<AnimationClip> clip = RequireClip(name)) {
    triggered = clip;
    WakeHook(LATE_FRAME);
  }
}

void Animator::ResetTrigger(std::string_view name) {
  if (triggered && triggered->Name() == name) triggered = nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (GetBool(name) == value) return;
  const Shared<AnimationClip> clip = RequireClip(name);
  if (!clip) return;
  if (value) {
    flagged.push_back(clip);
    Switch(clip);
  } else {
    std::erase(flagged, clip);
    if (CurrentClip() == clip) Switch(RestingClip());
  }
}

bool Animator::GetBool(std::string_view name) const {
  return std::ranges::any_of(flagged, [&](const auto& clip) { return clip->Name() == name; });
}

Shared<AnimationClip> Animator::CurrentClip() const { return playback ? playback->Clip() : nullptr; }
float Animator::NormalizedTime() const { return playback ? playback->NormalizedTime() : 0; }
bool Animator::IsPlaying() const { return triggered || (playback && !playback->IsOver()); }

void Animator::Update(float seconds) { Step(seconds); }

// In line in the frame's hook, which calls it for every playing clip.
[[gnu::always_inline]] inline bool Animator::Step(float seconds) {
  if (triggered) {
    const Shared<AnimationClip> clip = std::exchange(triggered, nullptr);
    // A trigger that is set over and over must not make a loop stutter.
    if (!clip->loop || clip != CurrentClip()) Switch(clip);
  }
  if (!playback && !IsLive()) Switch(RestingClip());
  if (!playback || playback->IsOver()) return false;

  ++stepping;
  const struct Ended {
    ~Ended() {
      if (--animator.stepping == 0) animator.retired.clear();
    }
    Animator& animator;
  } ended{*this};
  ClipPlayback* const playing = playback.get();
  playing->Advance(seconds * speed);
  if (playback.get() != playing || !playing->IsOver()) return true;

  if (!flagged.empty()) {
    Switch(flagged.back());
  } else if (!playing->Clip()->next.empty()) {
    Play(playing->Clip()->next);
  }
  // Nothing may be drawn between the two clips' poses.
  if (const std::shared_ptr<ClipPlayback> following = playback) following->Advance(0);
  return true;
}

void Animator::OnEnable() {
  if (!playback) Switch(RestingClip());
}

void Animator::OnLateFrame() {
  const float seconds = unscaled ? std::min(Time::UnscaledDelta(), Time::LONGEST_FRAME) : Time::Delta();
  // An endless loop that calls nothing is ambient, and keeps its time until the next step.
  // The hook's own due call brings the next step.
  const bool ambient =
      AmbientPace::step > 0 && playback && !triggered && playback->Clip()->loop && playback->Clip()->events.empty();
  if (ambient && !AmbientPace::IsStepFrame()) {
    heldSeconds += seconds;
    return;
  }
  // Once its clip is over, the pose stays until a clip is played or triggered, and either wakes the hook.
  if (!Step(seconds + std::exchange(heldSeconds, 0.0f))) {
    RestHook(LATE_FRAME);
  } else if (!ambient) {
    FrameDue::Now();
  }
}

void Animator::OnDisable() {
  triggered = nullptr;
  Switch(nullptr);
}

void Animator::Switch(Shared<AnimationClip> clip, float startTime) {
  const std::shared_ptr<ClipPlayback> previous =
      std::exchange(playback, clip ? std::make_shared<ClipPlayback>(Owner(), std::move(clip), startTime) : nullptr);
  if (previous) previous->Stop();
  if (previous && stepping > 0) retired.push_back(previous);
  if (playback) WakeHook(LATE_FRAME);
}

Shared<AnimationClip> Animator::RestingClip() const {
  if (!flagged.empty()) return flagged.back();
  return autoPlay && !clips.empty() ? clips.front() : nullptr;
}

}  // namespace tilehaven::engine
