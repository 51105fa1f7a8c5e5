/*
 * SetText stops whatever runs, then either rests a single text or starts Cycle, which awaits
 * Present for the front text and rotates the list. The subclasses supply the motion in Present and
 * the standing pose in Rest. The marquee must also measure its rectangle first, and its Present
 * waits for that.
 */
#include "ui/effects/cycling_text.h"

#include "base/log.h"
#include "engine/canvas/mask.h"
#include "engine/text/label.h"
#include "engine/tween/pose_tweens.h"
#include "model/util/list_extensions.h"

namespace tilehaven::ui {

using namespace engine;

DEFINE_CLASS(CyclingText, "CyclingText");
DEFINE_CLASS(MultiTextFade, "MultiTextFade", FIELD(offset));
DEFINE_CLASS(MarqueeText, "MarqueeText", FIELD(speed));

void CyclingText::SetText(std::vector<std::string> newTexts) {
  FindLabel();
  cycle.Stop();
  // Stopping the routine is not enough: a tween it began could go on moving the label under the
  // new text.
  KillTweens(label->Owner());
  std::erase(newTexts, "");
  texts = std::move(newTexts);

  label->SetText(texts.size() == 1 ? texts.front() : "");
  if (texts.size() == 1) Rest();
  // On an inactive object the texts are only stored; OnEnable calls SetText again to start them.
  if (texts.size() > 1 && Owner().IsActiveInScene()) cycle = StartRoutine(Cycle());
}

// Deactivation stops the cycle, perhaps with the label faded out or outside its box.
void CyclingText::OnEnable() {
  if (texts.size() > 1) SetText(texts);
}

void CyclingText::FindLabel() {
  if (label) return;
  label = Owner().FindInChildren<Label>(Inactive::Include);
  OnLabelFound();
}

Routine CyclingText::Cycle() {
  while (true) {
    co_await Present(texts.front());
    texts = model::ShiftLeft(texts, 1);
  }
}

void CyclingText::MoveLabelTo(float x) const {
  const Vec3 position = label->Owner().LocalPosition();
  label->Owner().SetLocalPosition({x, position.y, position.z});
}

void MultiTextFade::OnLabelFound() { initialX = label->Owner().LocalPosition().x; }

void MultiTextFade::Rest() {
  label->SetRendererAlpha(1);
  label->Owner().SetLocalPosition({0, label->Owner().LocalPosition().y, 0});
}

Routine MultiTextFade::Present(std::string text) {
  constexpr float SLIDE_SECONDS = 0.1f;
  constexpr float EXIT_DISTANCE = 26;

  label->SetRendererAlpha(0);
  label->SetText(text);
  MoveLabelTo(initialX + offset);
  MoveLocalTo(label->Owner(), Along::X, initialX, SLIDE_SECONDS);
  label->CrossFadeAlpha(1, 0.15f);
  // The slide and the fade-in run during this wait, so the text stands fully visible for about 2
  // seconds.
  co_await Seconds(2.15);
  label->CrossFadeAlpha(0, SLIDE_SECONDS);
  co_await MoveLocalTo(label->Owner(), Along::X, initialX - EXIT_DISTANCE, SLIDE_SECONDS);
}

void MarqueeText::OnCreate() {
  if (!Get<Mask>()) log::Warning("MarqueeText: Mask component is not attached to {0}", Owner().Name());
  Base::OnCreate();
}

void MarqueeText::OnEnable() {
  // A deactivation can cut the measurement short, so each enabling tries again until one has
  // finished.
  if (!started) StartRoutine(Measure());
  Base::OnEnable();
}

Routine MarqueeText::Measure() {
  co_await EndOfFrame();
  labelInitialPos = label->Owner().LocalPosition();
  width = Get<Rectangle>()->Width();
  started = true;
}

void MarqueeText::Rest() {
  if (started) label->Owner().SetLocalPosition(labelInitialPos);
}

Routine MarqueeText::Present(std::string text) {
  constexpr float REST_SECONDS = 2;

  co_await Until([this] { return started; });
  const float startX = labelInitialPos.x + width;
  MoveLabelTo(startX);
  label->SetText(text);
  co_await EndOfFrame();

  const float textWidth = label->Area().Width();
  const bool fits = textWidth <= width;
  // With a width of 200, a text of 160 travels 200, stops at its initial x and rests there. A text
  // of 300 travels 500 and ends 300 to the left of it, just out of sight.
  const float distance = fits ? width : width + textWidth;
  co_await MoveLocalTo(label->Owner(), Along::X, startX - distance, distance / speed).Ease(Ease::Linear);
  if (fits) co_await Seconds(REST_SECONDS);
}

}  // namespace tilehaven::ui
