/*
 * Lists the fields of clips, tracks and events under their names in content, and works out how
 * long a clip runs.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace tilehaven::engine {

DEFINE_CLASS(ClipTrack, "Track", FIELD(path), FIELD(property), FIELD(keys));
DEFINE_CLASS(ClipEvent, "Event", FIELD(time), FIELD(path), FIELD(method), FIELD(argument));
DEFINE_CLASS(AnimationClip, "Clip", FIELD(length), FIELD(loop), FIELD(next), FIELD_AS(tracks, "track"),
             FIELD_AS(events, "event"));

// With `length` 1, a last key at 2 and an event at 2.5, this gives 2.5.
float AnimationClip::Length() const {
  float longest = std::max(length, 0.0f);
  for (const ClipTrack& track : tracks) longest = std::max(longest, track.keys.Length());
  for (const ClipEvent& event : events) longest = std::max(longest, event.time);
  return longest;
}

}  // namespace tilehaven::engine
