/*
 * Builds the tweens behind the fade, zoom, move and staggered transitions. Each Setup hands its
 * owner, or the owner's children one by one, to a helper that returns the tween towards the end
 * value. Moving out and moving in share a component left on the element, so that one sent away can
 * come back to where it was.
 */
#include "ui/screen/transitions.h"

#include "engine/canvas/canvas.h"
#include "engine/render/display.h"
#include "engine/tween/look_tweens.h"
#include "engine/tween/pose_tweens.h"

namespace tilehaven::ui {

using namespace engine;

namespace {

// Stays on an element that has moved out, for the next move in to find.
class PlaceBeforeMovingOut final : public Component {
  DECLARE_CLASS(PlaceBeforeMovingOut, Component);

  Vec3 position{0};
};

DEFINE_CLASS(PlaceBeforeMovingOut, "UIToolKit.Transitions.PlaceBeforeMovingOut", FIELD(position));

Tween Fade(SceneObject& element, float from, float to, float seconds) {
  const auto canvasGroup = element.Get<CanvasGroup>();
  if (!canvasGroup) return nullptr;
  // With no time to play, the end value is set at once and there is no tween. An unset duration of
  // -1 counts as no time.
  canvasGroup->SetAlpha(seconds > 0 ? from : to);
  return seconds > 0 ? FadeTo(canvasGroup, to, seconds) : nullptr;
}

Tween Zoom(SceneObject& element, float from, float to, float seconds) {
  element.SetLocalScale(Vec3(seconds > 0 ? from : to));
  return seconds > 0 ? ScaleTo(element, to, seconds) : nullptr;
}

Tween MoveIn(SceneObject& element, Vec3 delta, float seconds) {
  Vec3 place = element.AnchoredPosition();
  // The recorded place wins, because the element itself is still displaced. One at x 100 that
  // moved out by 80 rests at 180; moving in with the same delta reads 100, starts from 180 and
  // ends at 100.
  if (const auto before = element.Get<PlaceBeforeMovingOut>()) {
    place = before->position;
    // A used record must go, or the next move out would keep this old place.
    before->DestroyNow();
  }
  element.SetAnchoredPosition(place + delta);
  return MoveAnchoredTo(element, place, seconds);
}

Tween MoveOut(SceneObject& element, Vec3 delta, float seconds) {
  const Vec3 place = element.AnchoredPosition();
  // A second move out in a row keeps the first record, since the element's position is by then no
  // longer its place.
  if (!element.Get<PlaceBeforeMovingOut>()) element.Add<PlaceBeforeMovingOut>()->position = place;
  return MoveAnchoredTo(element, place + delta, seconds);
}

}  // namespace

DEFINE_CLASS(FadeInTransition, "UIToolKit.Transitions.FadeInTransition");
DEFINE_CLASS(FadeOutTransition, "UIToolKit.Transitions.FadeOutTransition");
DEFINE_CLASS(ZoomInTransition, "UIToolKit.Transitions.ZoomInTransition");
DEFINE_CLASS(ZoomOutTransition, "UIToolKit.Transitions.ZoomOutTransition");
DEFINE_CLASS(MoveInTransition, "UIToolKit.Transitions.MoveInTransition", FIELD_AS(delta, "Delta"),
             FIELD_AS(ease, "Ease"));
DEFINE_CLASS(MoveOutTransition, "UIToolKit.Transitions.MoveOutTransition", FIELD_AS(delta, "Delta"),
             FIELD_AS(ease, "Ease"));
DEFINE_CLASS(StaggeredMoveTransition, "UIToolKit.Transitions.StaggeredMoveTransition", FIELD_AS(delay, "Delay"),
             FIELD_AS(fromTop, "FromTop"), FIELD_AS(fromBottom, "FromBottom"), FIELD_AS(fromLeft, "FromLeft"),
             FIELD_AS(fromRight, "FromRight"));
DEFINE_CLASS(StaggeredMoveInTransition, "UIToolKit.Transitions.StaggeredMoveInTransition");
DEFINE_CLASS(StaggeredMoveOutTransition, "UIToolKit.Transitions.StaggeredMoveOutTransition");

Tween FadeInTransition::Setup() { return Fade(Owner(), 0, 1, Duration()); }
Tween FadeOutTransition::Setup() { return Fade(Owner(), 1, 0, Duration()); }
Tween ZoomInTransition::Setup() { return Zoom(Owner(), 0, 1, Duration()); }
Tween ZoomOutTransition::Setup() { return Zoom(Owner(), 1, 0, Duration()); }
Tween MoveInTransition::Setup() { return MoveIn(Owner(), delta, Duration()).Ease(ease); }
Tween MoveOutTransition::Setup() { return MoveOut(Owner(), delta, Duration()).Ease(ease); }

Tween StaggeredMoveTransition::Setup() {
  // Opposite flags cancel out. On a 1920 by 1080 display, fromRight alone gives x 1920 and
  // fromBottom alone gives y -1080.
  const Vec3 offset((fromRight - fromLeft) * Display::Width(), (fromTop - fromBottom) * Display::Height(), 0);
  const int count = Owner().ChildCount();
  const Sequence sequence;
  for (int i = 0; i < count; ++i) {
    // Each child moves for what the duration leaves after one delay per child. With 1 second, a
    // delay of 0.1 and 4 children, each takes 0.6 seconds and the last, starting at 0.3, ends at
    // 0.9.
    sequence.Insert(i * delay, Move(Owner().ChildAt(i), offset, Duration() - delay * count));
  }
  return sequence;
}

Tween StaggeredMoveInTransition::Move(SceneObject& child, Vec3 offset, float seconds) {
  // This ease runs a little past the place and settles back.
  return MoveIn(child, offset, seconds).Ease(Ease::OutBack);
}

Tween StaggeredMoveOutTransition::Move(SceneObject& child, Vec3 offset, float seconds) {
  return MoveOut(child, offset, seconds).Ease(Ease::InBack);
}

}  // namespace tilehaven::ui
