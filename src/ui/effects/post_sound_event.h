// Posts a sound event at a moment of its own object's life, of the screen on it or of its button.
#pragma once

#include <string>

#include "base/enum_names.h"
#include "engine/scene/component.h"
#include "services/sound/sound_manager.h"

namespace tilehaven::ui {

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

  void PostEvent() { services::SoundManager::PostEvent(EventName); }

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

}  // namespace tilehaven::ui
