#include "services/sound/sound_triggers.h"

#include <algorithm>

#include "engine/canvas/controls/button.h"
#include "services/sound/sound_group.h"
#include "ui/screen/ui_screen_controller.h"

namespace tilehaven::services {

DEFINE_CLASS(SoundPlayOnEvent, "Nimbra.SoundDesigner.SoundPlayOnEvent", FIELD(eventName),
             FIELD_AS(gate.throttle, "throttle"));

void SoundPlayOnEvent::OnCreate() {
  soundGroup = Get<SoundGroup>();
  OnEnable();
}

void SoundPlayOnEvent::OnEnable() {
  OnDisable();
  SoundManager::SoundEventPosted().Subscribe(this, &SoundPlayOnEvent::OnEventPosted);
}

void SoundPlayOnEvent::OnDisable() { SoundManager::SoundEventPosted().Unsubscribe(this); }

void SoundPlayOnEvent::OnEventPosted(const std::string& name) {
  if (name == eventName && gate.Admit()) soundGroup->Play();
}

DEFINE_CLASS(StopSoundOnEvent, "Nimbra.SoundDesigner.Controls.StopSoundOnEvent", FIELD(soundGroup), FIELD(EventNames));

void StopSoundOnEvent::OnCreate() {
  if (!soundGroup && Owner().Parent()) soundGroup = Owner().Parent()->FindInParents<SoundGroup>();
  SoundManager::SoundEventPosted().Subscribe(this, &StopSoundOnEvent::OnEventPosted);
}

void StopSoundOnEvent::OnEventPosted(const std::string& name) {
  if (soundGroup && std::ranges::find(EventNames, name) != EventNames.end()) soundGroup->Stop();
}

DEFINE_CLASS(PostSoundEvent, "Nimbra.SoundDesigner.Components.PostSoundEvent", FIELD(EventName), FIELD(When),
             METHOD(PostEvent));

void PostSoundEvent::OnCreate() {
  const auto postOn = [this](auto& event, Timing moment) {
    event.Subscribe(this, [this, moment](const auto&...) { PostAt(moment); });
  };
  if (const auto screen = Get<ui::UIScreenController>()) {
    postOn(screen->onScreenAppearingEvent, Timing::UIScreen_Appearing);
    postOn(screen->onScreenAppearedEvent, Timing::UIScreen_Appeared);
    postOn(screen->onScreenDisappearingEvent, Timing::UIScreen_Disappearing);
    postOn(screen->onScreenDisappearedEvent, Timing::UIScreen_Disappeared);
    postOn(screen->onScreenClosedEvent, Timing::UIScreen_Closed);
  }
  if (const auto button = Get<engine::Button>()) postOn(button->onClick, Timing::UIButton_Clicked);
}

void PostSoundEvent::PostAt(Timing moment) {
  if (When == moment) PostEvent();
}

}  // namespace tilehaven::services
