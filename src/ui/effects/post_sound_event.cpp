/*
 * Subscribes to the events of a screen controller and a button on the same object, if present,
 * each tied to its own moment. PostAt lets through only the moment that When names.
 */
#include "ui/effects/post_sound_event.h"

#include "engine/canvas/controls/button.h"
#include "ui/screen/ui_screen_controller.h"

namespace tilehaven::ui {

DEFINE_CLASS(PostSoundEvent, "Nimbra.SoundDesigner.Components.PostSoundEvent", FIELD(EventName), FIELD(When),
             METHOD(PostEvent));

void PostSoundEvent::OnCreate() {
  const auto postOn = [this](auto& event, Timing moment) {
    // The handler accepts and drops any arguments, so one lambda serves events of different
    // signatures.
    event.Subscribe(this, [this, moment](const auto&...) { PostAt(moment); });
  };
  if (const auto screen = Get<UIScreenController>()) {
    postOn(screen->onScreenAppearingEvent, Timing::UIScreen_Appearing);
    postOn(screen->onScreenAppearedEvent, Timing::UIScreen_Appeared);
    postOn(screen->onScreenDisappearingEvent, Timing::UIScreen_Disappearing);
    postOn(screen->onScreenDisappearedEvent, Timing::UIScreen_Disappeared);
    postOn(screen->onScreenClosedEvent, Timing::UIScreen_Closed);
  }
  if (const auto button = Get<engine::Button>()) postOn(button->onClick, Timing::UIButton_Clicked);
}

void PostSoundEvent::PostAt(Timing moment) {
  // Tested when the event fires, so a changed When works without subscribing again.
  if (When == moment) PostEvent();
}

}  // namespace tilehaven::ui
