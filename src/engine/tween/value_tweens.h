// Tweens of plain values, and the means to make a tween of any property. Each throws for an empty target, and ends with
// its target, so the functions it is given may capture the target's `this`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/math.h"
#include "engine/tween/tween.h"

namespace tilehaven::engine {

// What a tween does to its target.
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  // Once, before the first write.
  virtual void Start() {}
  // The eased share of the way, which may overshoot. It is exactly 1 at the end.
  virtual void Write(float amount) = 0;
};

Tween StartTween(TweenTarget target, float seconds, std::unique_ptr<TweenDriver> driver);

// Rolls a whole number, as a counter on a label does.
Tween CountTo(TweenTarget target, int64_t from, int64_t to, float seconds, std::function<void(int64_t)> show);

// From what get() gives at the start to the end value, through set(value). T is a float, a vector or a colour.
template <class T, class Get, class Set>
Tween TweenValue(TweenTarget target, Get get, Set set, T to, float seconds) {
  struct Driver final : TweenDriver {
    Driver(Get get, Set set, T to) : get(std::move(get)), set(std::move(set)), to(to) {}
    void Start() override { from = get(); }
    void Write(float amount) override { set(amount == 1 ? to : Lerp(from, to, amount)); }

    Get get;
    Set set;
    T from{};
    T to;
  };
  return StartTween(std::move(target), seconds, std::make_unique<Driver>(std::move(get), std::move(set), to));
}

// The same through a getter and a setter of the target: TweenProperty(slider, &Slider::Value, &Slider::SetValue, ...).
template <class Target, class T>
Tween TweenProperty(Handle<Target> target, auto getter, auto setter, T to, float seconds) {
  return TweenValue(
      target, [target, getter] { return std::invoke(getter, *target); },
      [target, setter](const T& value) { std::invoke(setter, *target, value); }, to, seconds);
}

}  // namespace tilehaven::engine
