/*
 * Runs a clip from its first Advance, which binds the tracks, to its end or to Stop. Each Advance
 * moves the time, poses all bindings and then raises the events that the step passed. Time keeps
 * growing over the loops of a looping clip, and the place within the loop is derived from it.
 */
#include "engine/animation/clip_playback.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "base/log.h"
#include "engine/scene/method_call.h"

namespace tilehaven::engine {
namespace {

// A looping clip shorter than this plays once, since the loop counts divide by the length, which
// may be 0.
constexpr double SHORTEST_LOOP = 0.001;

}  // namespace

ClipPlayback::ClipPlayback(Handle<SceneObject> root, Shared<AnimationClip> played, float normalizedStart)
    : root(std::move(root)),
      clip(std::move(played)),
      length(clip->Length()),
      loops(clip->loop && length >= SHORTEST_LOOP),
      time(length * Clamp01(normalizedStart)) {}

float ClipPlayback::NormalizedTime() const { return length > 0 ? static_cast<float>(time / length) : 1; }

void ClipPlayback::Stop() {
  if (std::exchange(stopped, true) || !root) return;
  for (const Binding& binding : bindings | std::views::reverse) {
    // The root being switched off is what stops most clips.
    if (binding.property.IsActivityOf(*root)) continue;
    if (!over || binding.property.IsOffset()) binding.property.Restore();
  }
}

void ClipPlayback::Bind() {
  // All tracks are bound before the first pose, so each original is a value from before the clip.
  // A track that fails is logged and left out.
  for (size_t i = 0; i < clip->tracks.size(); ++i) {
    const ClipTrack& track = clip->tracks[i];
    try {
      AnimatedProperty property(ObjectAt(track.path), track.property);
      const bool isFlag = property.IsFlag();
      bindings.push_back({std::move(property), &track.keys, isFlag});
    } catch (const Error& error) {
      log::Error("Clip \"{0}\" on {1} cannot animate {2} of \"{3}\": {4}", clip->Name(), root->Path(), track.property,
                 track.path, error.what());
    }
  }
}

SceneObject& ClipPlayback::ObjectAt(const std::string& path) const {
  if (path.empty()) return *root;
  Handle<SceneObject> found = root->FindChild(path);
  if (!found) found = root->FindDescendant(path);
  if (!found) ThrowMissing("object " + path);
  return *found;
}

double ClipPlayback::Recount() {
  // The quotient is off by one at most.
  loopsDone = std::floor(time / length);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const double rest = std::fma(-loopsDone, length, time);
    // At length 2 and time 5 the count is 2 and the rest 1. A quotient rounded up gives a rest
    // below 0, and the count drops by one.
    if (rest >= 0 && rest < length) return rest;
    loopsDone += rest < 0 ? -1 : 1;
  }
  // Not a number, or more loops than a double counts.
  return std::fmod(time, length);
}

void ClipPlayback::RaiseEvents(double since) const {
  // An event at the very end of the loop before may still be due.
  const int64_t firstLoop = loops ? std::max<int64_t>(static_cast<int64_t>(since / length) - 1, 0) : 0;
  const int64_t lastLoop = loops ? static_cast<int64_t>(time / length) : 0;
  for (int64_t loop = firstLoop; loop <= lastLoop; ++loop) {
    for (const ClipEvent& event : clip->events) {
      const double due = static_cast<double>(loop) * length + event.time;
      // The span includes `since` but not `time`, so steps that meet at an event raise it once. At
      // the end of a clip that does not loop no step follows, so `time` counts too.
      if (stopped || due < since || (due >= time && !over)) continue;
      Guard("a clip's event", [&] { MethodCall{nullptr, event.method, event.argument}.Invoke(ObjectAt(event.path)); });
    }
  }
}

}  // namespace tilehaven::engine
