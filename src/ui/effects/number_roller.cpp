/*
 * SetValue sets a target, and while the current number differs from it each fixed step calls Roll,
 * which moves the number through StepTowards and rewrites the label. Without animation both
 * numbers are set at once, so nothing is left to roll. TweenAnimate goes past all this and touches
 * neither number.
 */
#include "ui/effects/number_roller.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "engine/scene/frame_due.h"
#include "engine/text/label.h"
#include "engine/text/label_3d.h"
#include "ui/scene/tween_presets.h"

namespace tilehaven::ui {
namespace {

template <class Number>
Number StepTowards(Number current, Number target, Number share, Number leastStep) {
  // From 0 to 1000 at a share of 0.03 the steps are 30, then 29.1, and so on. Below about 33
  // remaining, a least step of 1 takes over, and the clamp lands exactly on the target, which is
  // what lets the rolling stop.
  const Number step = std::max(std::abs(target - current) * share, leastStep);
  return current < target ? std::min(current + step, target) : std::max(current - step, target);
}

}  // namespace

DEFINE_CLASS(NumberRoller, "NumberRoller", FIELD(Label), FIELD(NumberFormat), FIELD(RollSpeedModifier),
             FIELD(CurrentNumber), FIELD(DesiredNumber));
DEFINE_CLASS(NumberRoller3D, "NumberRoller3D", FIELD(Label), FIELD(NumberFormat), FIELD(RollSpeedModifier),
             FIELD(CurrentNumber), FIELD(DesiredNumber));

void NumberRoller::SetValue(double value, bool animate) {
  DesiredNumber = value;
  if (animate) {
    TweenPresets::PopScale(ShownLabel()->Owner(), 1.1f, 0.1f, 0.1f);
  } else {
    CurrentNumber = value;
    ShownLabel()->SetText(FormatNumber(value, NumberFormat));
  }
}

engine::Tween NumberRoller::TweenAnimate(int64_t startValue, int64_t endValue, float duration, std::string prefix,
                                         std::string suffix) {
  return TweenPresets::RollTextActual(Owner(), startValue, endValue, duration, std::move(prefix), std::move(suffix),
                                      true);
}

void NumberRoller::Roll() {
  // The type is spelled out because the double, float and int arguments would not deduce to one.
  CurrentNumber = StepTowards<double>(CurrentNumber, DesiredNumber, RollSpeedModifier, 1);
  ShownLabel()->SetText(FormatNumber(CurrentNumber, NumberFormat));
  // It rolls at every step, not at the pace of a hook that only watches.
  engine::FrameDue::Now();
}

// A value may be set before the object has ever been active.
Handle<engine::Label> NumberRoller::ShownLabel() { return Label ? Label : (Label = Get<engine::Label>()); }

void NumberRoller3D::SetValue(float value, bool animate, float maxScale, float expandDuration, float shrinkDuration) {
  if (!animate) {
    CurrentNumber = value;
    ShownLabel()->SetText(FormatNumber(value, NumberFormat));
  } else if (CurrentNumber == DesiredNumber) {
    TweenPresets::PopScale(ShownLabel()->Owner(), maxScale, expandDuration, shrinkDuration);
  }
  // Set after the test above, which needs the old target to tell whether the roller is at rest:
  // going from 5 to 8 pops, but a 9 that arrives on the way does not.
  DesiredNumber = value;
  // Raised when the target changes, not when the roll arrives, so the label may still show an
  // older number.
  changed.Raise();
}

void NumberRoller3D::Roll() {
  CurrentNumber = StepTowards(CurrentNumber, DesiredNumber, RollSpeedModifier, 0.1f);
  ShownLabel()->SetText(FormatNumber(CurrentNumber, NumberFormat));
  engine::FrameDue::Now();
}

Handle<engine::Label3D> NumberRoller3D::ShownLabel() { return Label ? Label : (Label = Get<engine::Label3D>()); }

}  // namespace tilehaven::ui
