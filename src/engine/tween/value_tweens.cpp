/*
 * Counts between two whole numbers as a tween: CountTo hands StartTween a driver that turns each
 * amount into a rounded number for the callback.
 */
#include "engine/tween/value_tweens.h"

#include <cmath>

namespace tilehaven::engine {
namespace {

class Counter final : public TweenDriver {
 public:
  Counter(int64_t from, int64_t to, std::function<void(int64_t)> show) : from(from), to(to), show(std::move(show)) {}

  // It never overshoots, which could leave the range of the type.
  void Write(float amount) override {
    // Unsigned subtraction wraps, so a span too wide for int64_t still comes out whole: from -5 to
    // 3 gives 8.
    const auto start = static_cast<uint64_t>(from);
    const auto end = static_cast<uint64_t>(to);
    const uint64_t distance = to > from ? end - start : start - end;
    // A double cannot hold every large distance exactly, so the end bypasses it.
    const uint64_t covered =
        amount >= 1 ? distance : static_cast<uint64_t>(std::round(static_cast<double>(distance) * Clamp01(amount)));
    show(static_cast<int64_t>(to > from ? start + covered : start - covered));
  }

 private:
  int64_t from;
  int64_t to;
  std::function<void(int64_t)> show;
};

}  // namespace

Tween CountTo(TweenTarget target, int64_t from, int64_t to, float seconds, std::function<void(int64_t)> show) {
  return StartTween(std::move(target), seconds, std::make_unique<Counter>(from, to, std::move(show)));
}

}  // namespace tilehaven::engine
