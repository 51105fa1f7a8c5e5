#include "engine/math.h"

#include <cmath>

namespace tilehaven::engine {
namespace {

constexpr float TINY = 1e-6f;

float WrapDegrees(double radians) {
  // Rounding noise around zero must not read back as 359.99999.
  constexpr double NOISE = 1e-4;
  const double degrees = glm::degrees(radians);
  return static_cast<float>(degrees < -NOISE ? degrees + 360 : std::max(degrees, 0.0));
}

}  // namespace

Color Lerp(const Color& from, const Color& to, float amount) {
  return {Lerp(from.r, to.r, amount), Lerp(from.g, to.g, amount), Lerp(from.b, to.b, amount),
          Lerp(from.a, to.a, amount)};
}

Vec2 Normalized(Vec2 vector) { return Vec2(Normalized(Vec3(vector, 0))); }

Vec3 Normalized(Vec3 vector) {
  const float length = glm::length(vector);
  return length > TINY ? vector / length : Vec3(0);
}

Quat FromEuler(Vec3 degrees) {
  return AngleAxis(degrees.y, UP) * AngleAxis(degrees.x, RIGHT) * AngleAxis(degrees.z, FORWARD);
}

Vec3 ToEuler(Quat rotation) {
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  const double sinX = -m[2][1];
  const double cosX = std::hypot(m[2][0], m[2][2]);
  const float x = WrapDegrees(std::atan2(sinX, cosX));
  // Looking straight up or down, y and z turn about the same axis; y takes all of it.
  if (cosX < 1e-4) return {x, WrapDegrees(std::atan2(-m[0][2], m[0][0])), 0};
  return {x, WrapDegrees(std::atan2(m[2][0], m[2][2])), WrapDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = Normalized(axis);
  if (unit == Vec3(0)) return NO_ROTATION;
  // What glm::angleAxis works out, with the sine and cosine of the half angle from one call: it gives sinf's and cosf's
  // results bit for bit, and every turn of a tween or a shadow takes three of them.
  float sine = 0;
  float cosine = 1;
  sincosf(glm::radians(degrees) * 0.5f, &sine, &cosine);
  return Quat(cosine, unit * sine);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = Normalized(forward);
  if (z == Vec3(0)) return NO_ROTATION;
  Vec3 x = Normalized(glm::cross(up, z));
  if (x == Vec3(0)) x = Normalized(glm::cross(std::abs(z.z) < 0.9f ? FORWARD : UP, z));
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

}  // namespace tilehaven::engine
