// Labels whose number counts towards a target: in every fixed step it covers a share of what remains.
#pragma once

#include <cstdint>
#include <string>

#include "base/event.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace tilehaven::engine {
class Label;
class Label3D;
}  // namespace tilehaven::engine

namespace tilehaven::ui {

// On a canvas. Its numbers are doubles, since winnings outgrow a float.
class NumberRoller final : public engine::Component {
  DECLARE_CLASS(NumberRoller, engine::Component);

  // Animated, the label pops and rolls there; otherwise it shows the value at once.
  void SetValue(double value, bool animate = true);
  void AddValue(double value) { SetValue(DesiredNumber + value); }
  // The target, not what is on show.
  double GetValue() const { return DesiredNumber; }
  // Rolls the label of its own object in a fixed time, from a blank start. The numbers below stay as they are.
  engine::Tween TweenAnimate(int64_t startValue, int64_t endValue, float duration, std::string prefix = {},
                             std::string suffix = {});

  Handle<engine::Label> Label;  // By default that of its own object.
  std::string NumberFormat = "N0";
  float RollSpeedModifier = 0.03f;
  double CurrentNumber = 0;
  double DesiredNumber = 0;

 private:
  void OnCreate() override { ShownLabel(); }
  // A roller at rest costs its step a test.
  void OnFixedStep() override {
    if (CurrentNumber != DesiredNumber) Roll();
  }
  void Roll();
  Handle<engine::Label> ShownLabel();
};

// On the table.
class NumberRoller3D final : public engine::Component {
  DECLARE_CLASS(NumberRoller3D, engine::Component);

  // Animated, the label pops unless it is rolling already. The subscribers hear of it either way.
  void SetValue(float value, bool animate, float maxScale = 1.1f, float expandDuration = 0.1f,
                float shrinkDuration = 0.1f);
  void AddValue(float value, bool animate, float maxScale = 1.1f, float expandDuration = 0.1f,
                float shrinkDuration = 0.1f) {
    SetValue(DesiredNumber + value, animate, maxScale, expandDuration, shrinkDuration);
  }
  float GetValue() const { return DesiredNumber; }
  void SubscribeToChangedEvent(Callback<> callback) { changed.Subscribe(std::move(callback)); }

  Handle<engine::Label3D> Label;  // By default that of its own object.
  std::string NumberFormat = "N0";
  float RollSpeedModifier = 0.02f;
  float CurrentNumber = 0;
  float DesiredNumber = 0;

 private:
  void OnCreate() override { ShownLabel(); }
  // A roller at rest costs its step a test.
  void OnFixedStep() override {
    if (CurrentNumber != DesiredNumber) Roll();
  }
  void Roll();
  Handle<engine::Label3D> ShownLabel();

  Event<> changed;
};

}  // namespace tilehaven::ui
