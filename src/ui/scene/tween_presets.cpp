/*
 * Builds tweens for entrances, exits and effects on scene objects. An entrance reads the present
 * state as its goal, jumps to the starting state at once and animates back, while an exit animates
 * away from the present state. The float and fade presets share the templates below and differ in
 * the component they pass. Since the present state is read during the call, an element still
 * moving under another tween would have its in-between state taken as its rest.
 */
#include "ui/scene/tween_presets.h"

#include "base/format.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/label.h"
#include "engine/text/label_3d.h"
#include "engine/tween/look_tweens.h"
#include "engine/tween/pose_tweens.h"

namespace tilehaven::ui {

using namespace engine;

namespace {

enum class Space { World, Local };

template <class T>
Tween FadeFromNothing(Handle<T> faded, float duration, float delay) {
  const Color color = faded->GetColor();
  // Cleared now and not when the tween starts, so the item stays invisible during the delay. An
  // alpha of 0.8 drops to 0 here and fades back to 0.8.
  faded->SetColor(color.WithAlpha(0));
  return FadeTo(faded, color.a, duration).Ease(Ease::InQuad).Delay(delay);
}

template <class T>
Tween RiseIn(Handle<T> faded, float startingAlpha, float endAlpha, float distance, float duration) {
  if (!faded) return nullptr;
  SceneObject& element = faded->Owner();
  const Vec3 rest = element.Position();
  // From a height of 5 with a distance of 2, the element starts at 3 and rises to 5, going
  // slightly past it because of the OutBack ease.
  element.SetPosition(rest - UP * distance);
  faded->SetAlpha(startingAlpha);
  return Sequence()
      .Append(FadeTo(faded, endAlpha, duration))
      .Join(MoveTo(element, Along::Y, rest.y, duration).Ease(Ease::OutBack));
}

template <class T>
Tween RiseOut(Handle<T> faded, Space space, float startingAlpha, float endAlpha, float distance, float duration,
              float fadeDuration, float fadeDelay) {
  if (!faded) return nullptr;
  SceneObject& element = faded->Owner();
  faded->SetAlpha(startingAlpha);
  // The target height is read in the same space that the tween moves in; mixing the two would make
  // the element jump below a moved or scaled parent.
  const Tween rise = space == Space::World
                         ? MoveTo(element, Along::Y, element.Position().y + distance, duration)
                         : MoveLocalTo(element, Along::Y, element.LocalPosition().y + distance, duration);
  // The fade has its own length and delay, so it can outlast the rise. With a duration of 1, a
  // fadeDelay of 0.8 and a fadeDuration of 0.5, the rise ends after 1 s and the fade after 1.3 s,
  // both 0.1 s later through the delay of the whole.
  return Sequence()
      .Append(rise.Ease(Ease::OutBack))
      .Join(FadeTo(faded, endAlpha, fadeDuration).Ease(Ease::OutCubic).Delay(fadeDelay))
      .Delay(0.1f);
}

}  // namespace

Sequence TweenPresets::PopScale(Element element, float maxScale, float expandDuration, float shrinkDuration) {
  return PopScaleWithCallback(element, nullptr, maxScale, expandDuration, shrinkDuration);
}

Sequence TweenPresets::PopScaleWithCallback(Element element, Callback<> atPeak, float maxScale, float expandDuration,
                                            float shrinkDuration) {
  const Vec3 rest = element->LocalScale();
  // An expandDuration of 0.3 gives 0.15 s of growth. The target is no factor: an element resting
  // at scale 2 would shrink towards a maxScale of 1.1.
  const Sequence pop = Sequence().Append(ScaleTo(element, maxScale, expandDuration / 2).Ease(Ease::OutQuad));
  // Placed between the two scalings, so it runs when the first has ended and before the way back
  // begins.
  if (atPeak) pop.AppendCallback(std::move(atPeak));
  return pop.Append(ScaleTo(element, rest, shrinkDuration / 2).Ease(Ease::InQuad));
}

Tween TweenPresets::FlyIn(Element element, float x, float y, float z, float duration) {
  element->SetActive(true);
  const Vec3 rest = element->Position();
  // From (0, 2, 0) with an x of -5, the element jumps to (-5, 2, 0) and flies back to (0, 2, 0).
  element->SetPosition(rest + Vec3(x, y, z));
  return MoveTo(element, rest, duration).Ease(Ease::OutBack);
}

Tween TweenPresets::FlyOut(Element element, float x, float y, float z, float duration) {
  element->SetActive(true);
  // The element stays active at the far end, so a later FlyIn would take that place as its rest.
  return MoveTo(element, element->Position() + Vec3(x, y, z), duration).Ease(Ease::InBack);
}

Tween TweenPresets::FlyInHorizontal(Element element, float offset, float duration) {
  element->SetActive(true);
  const Vec3 rest = element->Position();
  element->SetPosition(rest + RIGHT * offset);
  // Only X is animated, which leaves the other axes free for other movement.
  return MoveTo(element, Along::X, rest.x, duration).Ease(Ease::OutBack);
}

Tween TweenPresets::FlyOutHorizontal(Element element, float offset, float duration) {
  element->SetActive(true);
  return MoveTo(element, Along::X, element->Position().x + offset, duration).Ease(Ease::InBack);
}

Tween TweenPresets::SlamIn(Element element, float startScale, float duration) {
  const Vec3 rest = element->LocalScale();
  // A present scale of 0.5 and a startScale of 3 begin at 1.5 and settle at 0.5. This comes before
  // the activation, so the element does not appear at its resting size first.
  element->SetLocalScale(rest * startScale);
  element->SetActive(true);
  return ScaleTo(element, rest, duration).Ease(Ease::OutBack);
}

Tween TweenPresets::SlamFadeIn(Handle<Graphic> graphic, float startScale, float duration) {
  graphic->SetAlpha(0);
  // This fade runs on its own. The caller gets the scale tween alone, so settings chained on it,
  // such as a delay, do not reach the fade.
  FadeTo(graphic, 1, duration).Ease(Ease::OutQuad);
  return SlamIn(graphic->Owner(), startScale, duration);
}

Tween TweenPresets::SlamFadeIn(Element withImage, float startScale, float duration) {
  return SlamFadeIn(withImage->Get<Image>(), startScale, duration);
}

Tween TweenPresets::FadeIn(Handle<SpriteRenderer> sprite, float duration, float delay) {
  return FadeFromNothing(sprite, duration, delay);
}

Tween TweenPresets::FadeIn(Handle<Label3D> label, float duration, float delay) {
  return FadeFromNothing(label, duration, delay);
}

Tween TweenPresets::FloatIn(Element withLabel, float startingAlpha, float endAlpha, float distance, float duration) {
  return RiseIn(withLabel->Get<Label>(), startingAlpha, endAlpha, distance, duration);
}

Tween TweenPresets::FloatIn(Group group, float startingAlpha, float endAlpha, float distance, float duration) {
  return RiseIn(group, startingAlpha, endAlpha, distance, duration);
}

Tween TweenPresets::FloatOut(Element withLabel, float startingAlpha, float endAlpha, float distance, float duration,
                             float fadeDuration, float fadeDelay) {
  return RiseOut(withLabel->Get<Label>(), Space::World, startingAlpha, endAlpha, distance, duration, fadeDuration,
                 fadeDelay);
}

Tween TweenPresets::FloatOut(Group group, float startingAlpha, float endAlpha, float distance, float duration,
                             float fadeDuration, float fadeDelay) {
  return RiseOut(group, Space::World, startingAlpha, endAlpha, distance, duration, fadeDuration, fadeDelay);
}

Tween TweenPresets::LocalFloatOut(Element withLabel, float startingAlpha, float endAlpha, float distance,
                                  float duration, float fadeDuration, float fadeDelay) {
  return RiseOut(withLabel->Get<Label>(), Space::Local, startingAlpha, endAlpha, distance, duration, fadeDuration,
                 fadeDelay);
}

Tween TweenPresets::Shake(Element element, float duration, float strength, int vibrato) {
  // Brings an earlier shake back to its start; otherwise a quick repeat would take a tilted
  // rotation as its rest.
  RewindTweens(element);
  return ShakeRotation(element, duration, strength, vibrato);
}

Tween TweenPresets::Blink(Group group, int blinkCount) {
  group->Owner().SetActive(true);
  group->SetAlpha(1);
  // A loop is 0.3 s visible, 0.1 s fading and 0.2 s dark, so a blinkCount of 3 takes 1.8 s. The
  // group ends at alpha 0, which must be raised again before it is shown by other means.
  return Sequence()
      .AppendInterval(0.3f)
      .Append(FadeTo(group, 0, 0.1f).Ease(Ease::InQuart))
      .AppendInterval(0.2f)
      .Loops(blinkCount)
      .OnComplete(group.Get(), [group] { group->Owner().SetActive(false); });
}

void TweenPresets::HideAllChildren(Element parent) {
  for (const Element& child : parent->Children()) {
    if (child) child->SetActive(false);
  }
}

Tween TweenPresets::RollTextActual(Element withLabel, int64_t startValue, int64_t endValue, float duration,
                                   std::string prefix, std::string suffix, bool blankAtStart) {
  const Handle<Label> label = withLabel->Get<Label>();
  if (startValue == endValue) {
    label->SetText(FormatNumber(endValue, "N0"));
    return nullptr;
  }
  // Matters when the caller chains a delay, during which the old text would otherwise remain.
  if (blankAtStart) label->SetText("");
  // The lambda holds copies of the label handle and both strings, as it runs long after this call
  // returns. From 0 to 250 with the prefix "+" and the suffix " XP", the last text is "+250 XP".
  return CountTo(label, startValue, endValue, duration,
                 [=](int64_t value) { label->SetText(prefix + FormatNumber(value, "N0") + suffix); });
}

// The quotient is the progress along the curve: 0.5 s of 2 s reads it at 0.25. The duration must
// not be 0.
float TweenPresets::CustomOutBounce(float time, float duration) { return ApplyEase(Ease::OutBounce, time / duration); }

}  // namespace tilehaven::ui
