// Ready-made animations. Each prepares its element and returns the running tween, on which further settings can be
// chained. Offsets and distances are in world units. A missing element throws, unless noted.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace tilehaven::engine {
class CanvasGroup;
class Graphic;
class Label3D;
class SpriteRenderer;
}  // namespace tilehaven::engine

namespace tilehaven::ui {

class TweenPresets {
 public:
  using Element = Handle<engine::SceneObject>;
  using Group = Handle<engine::CanvasGroup>;

  // To an absolute scale and back to the present one. Each way takes HALF of its duration.
  static engine::Sequence PopScale(Element element, float maxScale, float expandDuration, float shrinkDuration);
  static engine::Sequence PopScaleWithCallback(Element element, Callback<> atPeak, float maxScale, float expandDuration,
                                               float shrinkDuration);

  // These activate the element. In starts at the offset from where it stands, and Out ends there.
  static engine::Tween FlyIn(Element element, float x, float y, float z, float duration);
  static engine::Tween FlyOut(Element element, float x, float y, float z, float duration);
  static engine::Tween FlyInHorizontal(Element element, float offset, float duration);
  static engine::Tween FlyOutHorizontal(Element element, float offset, float duration);

  // These activate it too. `startScale` is a factor of its present scale.
  static engine::Tween SlamIn(Element element, float startScale, float duration);
  static engine::Tween SlamFadeIn(Handle<engine::Graphic> graphic, float startScale, float duration);
  static engine::Tween SlamFadeIn(Element withImage, float startScale, float duration);

  // From nothing to the alpha that it has now.
  static engine::Tween FadeIn(Handle<engine::SpriteRenderer> sprite, float duration, float delay);
  static engine::Tween FadeIn(Handle<engine::Label3D> label, float duration, float delay);

  // In rises to where it stands, and Out rises from there. Without the label or the group the tween is empty.
  static engine::Tween FloatIn(Element withLabel, float startingAlpha, float endAlpha, float distance, float duration);
  static engine::Tween FloatIn(Group group, float startingAlpha, float endAlpha, float distance, float duration);
  static engine::Tween FloatOut(Element withLabel, float startingAlpha, float endAlpha, float distance, float duration,
                                float fadeDuration, float fadeDelay);
  static engine::Tween FloatOut(Group group, float startingAlpha, float endAlpha, float distance, float duration,
                                float fadeDuration, float fadeDelay);
  static engine::Tween LocalFloatOut(Element withLabel, float startingAlpha, float endAlpha, float distance,
                                     float duration, float fadeDuration, float fadeDelay);

  // Of its rotation, after rewinding its other tweens.
  static engine::Tween Shake(Element element, float duration, float strength, int vibrato);
  // 0.6 s a blink, and then its object is deactivated. -1 blinks for ever.
  static engine::Tween Blink(Group group, int blinkCount);
  static void HideAllChildren(Element parent);

  // Between equal values it writes the bare number at once, and the tween is empty.
  static engine::Tween RollTextActual(Element withLabel, int64_t startValue, int64_t endValue, float duration,
                                      std::string prefix = {}, std::string suffix = {}, bool blankAtStart = false);

  static float CustomOutBounce(float time, float duration);
};

}  // namespace tilehaven::ui
