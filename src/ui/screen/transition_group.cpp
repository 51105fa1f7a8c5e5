/*
 * Plays the tweens of several elements as one unit with a common end. A transition sets up its
 * tween on its first run, or when SkipToEnd forces it. The group goes when its timer runs out, its
 * last member leaves or it is skipped; its OnDestroy then destroys the remaining members, whose
 * Cleanup by default completes their tweens, and calls the close handler last.
 */
#include "ui/screen/transition_group.h"

#include <algorithm>

#include "base/fields.h"
#include "engine/scene/time.h"

namespace tilehaven::ui {

using namespace engine;

DEFINE_CLASS(BaseScreenTransition, "UIToolKit.Transitions.BaseScreenTransition", FIELD_AS(duration, "Duration"));
DEFINE_CLASS(ScreenTransitionGroup, "UIToolKit.Transitions.ScreenTransitionGroup", FIELD_AS(duration, "Duration"),
             FIELD_AS(usingScaledTime, "UsingScaledTime"));

float BaseScreenTransition::Duration() const {
  if (duration >= 0) return duration;
  return group ? group->duration : -1;
}

bool BaseScreenTransition::UsingScaledTime() const { return !group || group->usingScaledTime; }

// A transition needs its group by its first run, or it destroys itself without a tween.
void BaseScreenTransition::OnFirstRun() { group ? Start() : Destroy(); }

void BaseScreenTransition::Start() {
  // SkipToEnd also calls this for members that have already started; the flag keeps their tween
  // from being set up twice.
  if (!std::exchange(started, true)) tweener = Setup().Unscaled(!UsingScaledTime());
}

void BaseScreenTransition::OnDestroy() {
  Cleanup();
  if (group) group->Remove(*this);
}

Handle<ScreenTransitionGroup> ScreenTransitionGroup::Create(SceneObject& object, float seconds) {
  const auto group = object.Add<ScreenTransitionGroup>();
  group->duration = seconds;
  return group;
}

void ScreenTransitionGroup::Add(BaseScreenTransition& transition) {
  if (std::ranges::count(transitions, Handle<BaseScreenTransition>(transition)) == 0) transitions.push_back(transition);
  transition.group = this;
}

void ScreenTransitionGroup::Remove(BaseScreenTransition& transition) {
  if (std::erase(transitions, Handle<BaseScreenTransition>(transition)) == 0) return;
  transition.group = nullptr;
  if (!closing && transitions.empty()) Destroy();
}

void ScreenTransitionGroup::SkipToEnd() {
  for (const Handle<BaseScreenTransition>& transition : transitions) {
    if (transition) transition->Start();
  }
  DestroyNow();
}

void ScreenTransitionGroup::OnFrame() {
  timeSinceCreated += usingScaledTime ? Time::Delta() : Time::UnscaledDelta();
  if (duration >= 0 && duration <= timeSinceCreated) Destroy();
}

void ScreenTransitionGroup::OnDestroy() {
  closing = true;
  // The list is emptied first, so the Remove that each member calls while it is destroyed finds
  // nothing to erase and this loop's vector stays unchanged.
  for (const Handle<BaseScreenTransition>& transition : std::exchange(transitions, {})) {
    if (transition) transition->DestroyNow();
  }
  onCloseHandler();
}

}  // namespace tilehaven::ui
