/*
 * Offers stateless helpers for chance, number texts, headings and ground-plane geometry. The
 * radian and degree versions of an angle function share one body, AngleBetween or TurnDirection,
 * and differ only in the full turn they pass in. Both circle tests drop the height and go through
 * CrossCircle, one asking whether there is a crossing and the other where.
 */
#include "ui/scene/vidazedi.h"

#include <cmath>
#include <optional>

#include "base/run_state_fwd.h"
#include "engine/content/catalog.h"
#include "engine/content/text_asset.h"
#include "platform/random.h"

namespace tilehaven::ui {

using namespace engine;

namespace {

constexpr float TURN = 6.283185f;
constexpr float TURN_DEGREES = 360;

// Both angles must lie within one turn of each other. For 350 and 10 degrees the direct gap is
// 340, so the way across zero, 360 - 340 = 20, is returned.
float AngleBetween(float a, float b, float fullTurn) {
  const float direct = std::abs(a - b);
  return std::min(direct, fullTurn - direct);
}

// The sign follows the direct way and is flipped when the way across zero is shorter. From 350 to
// 10 degrees the direct sign is -1, but 340 > 20 turns it into 1. At exactly half a turn the
// direct way is kept.
int TurnDirection(float start, float end, float acceptableRange, float fullTurn) {
  const float direct = std::abs(end - start);
  if (direct < acceptableRange) return 0;
  const int sign = end < start ? -1 : 1;
  return direct > fullTurn - direct ? -sign : sign;
}

// Puts start + way * t into the circle's equation and solves the quadratic for t. With radius 1
// around the origin, from (-2, 0) to (2, 0), a = 16, b = -16 and c = 3, so the discriminant is 64
// and the first t is 24 / 32 = 0.75, the point (1, 0).
std::optional<Vec2> CrossCircle(Vec2 centre, float radius, Vec2 start, Vec2 end) {
  const Vec2 way = end - start;
  const float a = glm::dot(way, way);
  const float b = 2 * glm::dot(start - centre, way);
  const float c = Vidazedi::dist2dCompare(start, centre) - radius * radius;
  const float discriminant = b * b - 4 * a * c;
  // A segment without length would divide by zero below, and a negative discriminant means that
  // the whole line misses the circle.
  if (a == 0 || discriminant < 0) return std::nullopt;
  // The larger root comes first, so of two crossings the one nearer to the end wins. A segment
  // wholly inside the circle has none.
  for (const float root : {std::sqrt(discriminant), -std::sqrt(discriminant)}) {
    const float t = (root - b) / (2 * a);
    if (t > 0 && t < 1) return start + way * t;
  }
  return std::nullopt;
}

}  // namespace

// The count must not be zero: the callers test for an empty list first and use the result as an
// index unchecked.
size_t Vidazedi::RandomIndex(size_t count) { return Use<platform::Random>().Int64(0, static_cast<int64_t>(count)); }

Vec3 Vidazedi::RandomOffset(float radius, float yMultiplier) {
  const auto draw = [radius] { return Use<platform::Random>().Float(-radius, radius); };
  return {draw(), draw() * yMultiplier, draw()};
}

// A value that starts on the boundary has not passed it, so a crossing is reported once. From 4 by
// 2 with boundary 6 gives true, and the next step from 6 gives false.
bool Vidazedi::HasPassed(float value, float change, float boundary) {
  return (value < boundary && boundary <= value + change) || (value > boundary && boundary >= value + change);
}

float Vidazedi::Sinf_QuadraticCurveArc(float percentage, float arcHeight) {
  const float fromMiddle = 2 * percentage - 1;
  return (1 - fromMiddle * fromMiddle) * arcHeight;
}

// A tens digit of 1 forces "th", so 112 gives "112th" while 22 gives "22nd".
std::string Vidazedi::OrdinalNumber(int number) {
  const int digit = number / 10 % 10 == 1 ? 0 : number % 10;
  return std::to_string(number) + (digit == 1 ? "st" : digit == 2 ? "nd" : digit == 3 ? "rd" : "th");
}

std::string Vidazedi::LoadTextFile(std::string_view address) {
  return PerRun<Catalog>().LoadNow<TextAsset>(address)->Text();
}

std::string Vidazedi::LoadTextFile(const TextAsset& asset) { return asset.Text(); }

// Passing x before y to atan2 makes +y the zero heading: from (0, 0) to (1, 0) gives a quarter
// turn.
float Vidazedi::angfrom(float x1, float y1, float x2, float y2) { return makposang(std::atan2(x2 - x1, y2 - y1)); }

float Vidazedi::angfromDegrees(float x1, float y1, float x2, float y2) { return angfrom(x1, y1, x2, y2) * 57.32f; }

float Vidazedi::makposang(float heading) {
  if (heading < 0) return heading + TURN;
  return heading > TURN ? heading - TURN : heading;
}

float Vidazedi::angdist(float angle1, float angle2) { return AngleBetween(angle1, angle2, TURN); }
float Vidazedi::angdistDegrees(float angle1, float angle2) { return AngleBetween(angle1, angle2, TURN_DEGREES); }

int Vidazedi::turndirection(float start, float end, float acceptableRange) {
  return TurnDirection(start, end, acceptableRange, TURN);
}

int Vidazedi::turndirectionDegrees(float start, float end, float acceptableRange) {
  return TurnDirection(start, end, acceptableRange, TURN_DEGREES);
}

// The speed doubles as the acceptable range, so the last step lands on the target and does not
// overshoot. The result is not wrapped; makposang does that.
float Vidazedi::TurnTo(float current, float target, float turnSpeed) {
  const int direction = turndirection(current, target, turnSpeed);
  return direction == 0 ? target : current + direction * turnSpeed;
}

// Each step covers a share of what is left and would never quite arrive, so the last 0.01 is
// skipped.
float Vidazedi::TurnToProportional(float current, float target, float percentage) {
  const int direction = turndirection(current, target, 0.01f);
  return direction == 0 ? target : current + direction * angdist(current, target) * percentage;
}

bool Vidazedi::within(Vec2 point, const Rect& area) {
  return within(point.x, point.y, area.x, area.y, area.Max().x, area.Max().y);
}

bool Vidazedi::within(float x, float y, float left, float top, float right, float bottom) {
  return left <= x && x <= right && top <= y && y <= bottom;
}

// Counts the edges crossed on the way from the point towards larger x; an odd number means inside.
// Starting from the last corner closes the polygon.
bool Vidazedi::PointInPoly(float x, float z, const std::vector<Vec3>& polygon) {
  if (polygon.size() < 3) return false;
  bool inside = false;
  Vec3 previous = polygon.back();
  for (const Vec3 point : polygon) {
    const Vec3 edge = previous - point;
    // The first test passes only edges whose ends lie on different sides of z, so edge.z is not
    // zero in the division.
    if ((point.z > z) != (previous.z > z) && point.x + edge.x * (z - point.z) / edge.z > x) inside = !inside;
    previous = point;
  }
  return inside;
}

bool Vidazedi::CircleLineIntersection(Vec3 centre, float radius, Vec3 start, Vec3 end) {
  return CrossCircle(Ground(centre), radius, Ground(start), Ground(end)).has_value();
}

// A crossing at the origin looks the same as no crossing; CircleLineIntersection tells them apart.
Vec3 Vidazedi::CircleLineIntersectionPoint(Vec3 centre, float radius, Vec3 start, Vec3 end) {
  const Vec2 point = CrossCircle(Ground(centre), radius, Ground(start), Ground(end)).value_or(Vec2(0));
  return {point.x, 0, point.y};
}

Vec3 Vidazedi::ClampVector(Vec3 vector, float length) {
  return glm::dot(vector, vector) < length * length ? vector : Normalized(vector) * length;
}

}  // namespace tilehaven::ui
