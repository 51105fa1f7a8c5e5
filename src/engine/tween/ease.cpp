#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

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

}  // namespace

float ApplyEase(Ease ease, float progress) {
  if (progress >= 1) return 1;
  if (!(progress > 0) || ease == Ease::Step) return 0;
  if (ease == Ease::Linear) return progress;
  if (ease == Ease::OutFlash) return Flash(progress);

  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const auto in = FAMILIES.at(index / FORMS);
  switch (index % FORMS) {
    case 0:
      return in(progress);
    case 1:
      return 1 - in(1 - progress);
    default:
      return progress < 0.5f ? in(2 * progress) / 2 : 1 - in(2 - 2 * progress) / 2;
  }
}

}  // namespace tilehaven::engine
