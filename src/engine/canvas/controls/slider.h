// A value in a range, shown from left to right by a fill and a knob. Locked or disabled, it is a progress bar.
#pragma once

#include "base/event.h"
#include "engine/canvas/controls/control.h"

namespace tilehaven::engine {

class Slider final : public Control {
  DECLARE_CLASS(Slider, Control);

  Slider() : Control(false) {}

  float Value() const { return value; }
  // Clamped to the range; NaN is the minimum. On a change the listeners run at once.
  void SetValue(float newValue);
  float NormalizedValue() const;
  float MinValue() const { return min; }
  void SetMinValue(float newMin);
  float MaxValue() const { return max; }
  void SetMaxValue(float newMax);

  bool Takes(const PointerEvent& event) const override;
  void OnFieldsChanged() override { SetValue(value); }

  Event<float> onValueChanged;

 private:
  void OnCreate() override;
  void OnInput(const PointerEvent& event) override;
  void ShowValue();

  float value = 0;
  float min = 0;
  float max = 1;
  Handle<SceneObject> fill;
  Handle<SceneObject> knob;
};

}  // namespace tilehaven::engine
