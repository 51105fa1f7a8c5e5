// Small helpers for chance, angles and the ground plane. Angles are radians unless a name says degrees. A heading runs
// from +y (in space, +z) towards +x. What says 2D of a Vec3 means its x and z.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace tilehaven::engine {
class TextAsset;
}

namespace tilehaven::ui {

class Vidazedi {
 public:
  using Vec2 = engine::Vec2;
  using Vec3 = engine::Vec3;

  // Chance

  // Within the radius on each axis.
  static Vec3 RandomOffset(float radius, float yMultiplier);

  // An empty list gives an empty T.
  template <class T>
  static T PickRandomFromList(const std::vector<T>& list) {
    return list.empty() ? T{} : list[RandomIndex(list.size())];
  }

  // Each element at most once.
  template <class T>
  static std::vector<T> PickRandomFromList(std::vector<T> list, int count) {
    std::vector<T> picked;
    while (std::ssize(picked) < count && !list.empty()) {
      const auto drawn = list.begin() + RandomIndex(list.size());
      picked.push_back(std::move(*drawn));
      list.erase(drawn);
    }
    return picked;
  }

  template <class T>
  static std::vector<T>& ScrambleList(std::vector<T>& list) {
    constexpr int SWAPS = 200;
    for (int i = 0; i < SWAPS && !list.empty(); ++i) {
      const size_t first = RandomIndex(list.size());
      Swap(list[first], list[RandomIndex(list.size())]);
    }
    return list;
  }

  // Numbers and texts

  template <class T>
  static void Swap(T& a, T& b) {
    std::swap(a, b);
  }
  static auto larger(auto a, auto b) { return std::max(a, b); }
  static auto smaller(auto a, auto b) { return std::min(a, b); }
  // Zero counts as positive.
  static bool SameSign(int x, int y) { return (x < 0) == (y < 0); }
  // Whether the change takes the value to the boundary or across it.
  static bool HasPassed(float value, float change, float boundary);
  // 0 at both ends, and the full height half way.
  static float Sinf_QuadraticCurveArc(float percentage, float arcHeight);
  // "1st", "12th".
  static std::string OrdinalNumber(int number);
  static std::string LoadTextFile(std::string_view address);
  static std::string LoadTextFile(const engine::TextAsset& asset);

  // Angles

  static float angfrom(float x1, float y1, float x2, float y2);
  static float angfrom(Vec3 a, Vec3 b) { return angfrom(a.x, a.z, b.x, b.z); }
  static float angfromDegrees(float x1, float y1, float x2, float y2);
  // Brings it one turn nearer to [0, 2 pi].
  static float makposang(float heading);
  static float angdist(float angle1, float angle2);
  static float angdistDegrees(float angle1, float angle2);
  // The shorter way round: 1 towards larger angles, -1 towards smaller ones, 0 within the range.
  static int turndirection(float start, float end, float acceptableRange);
  static int turndirectionDegrees(float start, float end, float acceptableRange);
  static float TurnTo(float current, float target, float turnSpeed);
  static float TurnToProportional(float current, float target, float percentage);

  // Geometry

  // Squared distances.
  static float dist2dCompare(Vec2 a, Vec2 b) { return glm::dot(a - b, a - b); }
  static float dist2dCompare(Vec3 a, Vec3 b = Vec3(0)) { return dist2dCompare(Ground(a), Ground(b)); }
  static float dist2d(Vec3 a, Vec3 b = Vec3(0)) { return glm::distance(Ground(a), Ground(b)); }
  static bool InRange2D(Vec3 a, Vec3 b, float range) { return dist2dCompare(a, b) < range * range; }
  static bool InRange2D(Vec3 point, float range) { return InRange2D(point, Vec3(0), range); }
  // Edges included.
  static bool within(Vec2 point, const engine::Rect& area);
  static bool within(float x, float y, float left, float top, float right, float bottom);
  static int IdentifySide(Vec3 reference, Vec3 test) { return reference.x * test.z > reference.z * test.x ? -1 : 1; }
  static bool PointInPoly(float x, float z, const std::vector<Vec3>& polygon);
  static bool CircleLineIntersection(Vec3 centre, float radius, Vec3 start, Vec3 end);
  // The zero vector when they do not cross.
  static Vec3 CircleLineIntersectionPoint(Vec3 centre, float radius, Vec3 start, Vec3 end);
  static Vec3 ClampVector(Vec3 vector, float length);
  static Vec3 ClampVectorToFloor(Vec3 vector, float y) { return {vector.x, y, vector.z}; }

 private:
  static Vec2 Ground(Vec3 point) { return {point.x, point.z}; }
  static size_t RandomIndex(size_t count);
};

}  // namespace tilehaven::ui
