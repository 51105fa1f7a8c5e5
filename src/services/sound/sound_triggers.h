// Components through which content posts sound events and reacts to them.
#pragma once

#include <string>
#include <vector>

#include "base/enum_names.h"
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

// The screen and the button are those on the component's own object.
enum class SoundTiming {
  Component_Started,
  Component_Enabled,
  Component_Disabled,
  Component_Destroyed,
  UIScreen_Appearing,
  UIScreen_Appeared,
  UIScreen_Disappearing,
  UIScreen_Disappeared,
  UIScreen_Closed,
  UIButton_Clicked,
};
ENUM_NAMES(SoundTiming, Component_Started, Component_Enabled, Component_Disabled, Component_Destroyed,
           UIScreen_Appearing, UIScreen_Appeared, UIScreen_Disappearing, UIScreen_Disappeared, UIScreen_Closed,
           UIButton_Clicked);

class PostSoundEvent final : public engine::Component {
  DECLARE_CLASS(PostSoundEvent, engine::Component);
  using Timing = SoundTiming;

  void PostEvent() { SoundManager::PostEvent(EventName); }

  std::string EventName;
  Timing When = Timing::Component_Started;

 private:
  void OnCreate() override;
  void OnFirstRun() override { PostAt(Timing::Component_Started); }
  void OnEnable() override { PostAt(Timing::Component_Enabled); }
  void OnDisable() override { PostAt(Timing::Component_Disabled); }
  void OnDestroy() override { PostAt(Timing::Component_Destroyed); }

  void PostAt(Timing moment);
};

}  // namespace tilehaven::services
