// Components through which content reacts to sound events. Posting them at a screen's moments is in
// ui/effects/post_sound_event.h.
#pragma once

#include <string>
#include <vector>

#include "services/sound/sound_manager.h"

namespace tilehaven::services {

class SoundGroup;

// Plays the group on its own object.
class SoundPlayOnEvent final : public engine::Component {
  DECLARE_CLASS(SoundPlayOnEvent, engine::Component);

  const std::string& EventName() const { return eventName; }
  void OnEventPosted(const std::string& name);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  std::string eventName;
  EventThrottle gate;
  Handle<SoundGroup> soundGroup;
};

// Stops the given group, or else the nearest one above its own object.
class StopSoundOnEvent final : public engine::Component {
  DECLARE_CLASS(StopSoundOnEvent, engine::Component);

  void OnEventPosted(const std::string& name);

 private:
  void OnCreate() override;

  Handle<SoundGroup> soundGroup;
  std::vector<std::string> EventNames;
};

}  // namespace tilehaven::services
