#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace tilehaven::engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float OVERSHOOT = 1.70158f;

float Bounce(float t) {
  const auto arc = [t](float peak, float height) { return 7.5625f * (t - peak / 2.75f) * (t - peak / 2.75f) + height; };
  if (t < 1 / 2.75f) return arc(0, 0);
  if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
  if (t < 2.5f / 2.75f) return arc(2.25f, 0.9375f);
  return arc(2.625f, 0.984375f);
}

// The "in" form of each family, in the order of the enum; the other two forms are its mirror images.
constexpr std::array<float (*)(float), 10> FAMILIES = {
    [](float t) { return 1 - std::cos(t * PI / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * PI / 0.3f); },
    [](float t) { return t * t * ((OVERSHOOT + 1) * t - OVERSHOOT); },
    [](float t) { return 1 - Bounce(1 - t); },
};
constexpr int FORMS = 3;
static_assert(static_cast<int>(Ease::OutFlash) - static_cast<int>(Ease::InSine) == FAMILIES.size() * FORMS);

float Flash(float progress) {
  const float distance = std::abs(std::fmod(progress * 3, 2.0f) - 1);
  return 1 - distance * distance;
}

// For a progress strictly between 0 and 1.
template <int index>
float Eased(float progress) {
  constexpr auto in = FAMILIES[index / FORMS];
  if constexpr (index % FORMS == 0) {
    return in(progress);
  } else if constexpr (index % FORMS == 1) {
    return 1 - in(1 - progress);
  } else {
    return progress < 0.5f ? in(2 * progress) / 2 : 1 - in(2 - 2 * progress) / 2;
  }
}

// Every ease by its value, each a function of its own: tweens and clips ease hundreds of thousands of steps.
constexpr auto EASES = []<int... index>(std::integer_sequence<int, index...>) {
  return std::array<float (*)(float), sizeof...(index) + 3>{[](float progress) { return progress; }, &Eased<index>...,
                                                            &Flash, [](float) { return 0.0f; }};
}(std::make_integer_sequence<int, FAMILIES.size() * FORMS>());
static_assert(EASES.size() == static_cast<size_t>(Ease::Step) + 1);

}  // namespace

float ApplyEase(Ease ease, float progress) {
  if (progress >= 1) return 1;
  if (!(progress > 0)) return 0;
  return EASES.at(static_cast<size_t>(ease))(progress);
}

}  // namespace tilehaven::engine
