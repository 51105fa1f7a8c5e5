/*
 * Builds a shape's points, triangles and edges around the origin. Mesh picks a builder, which
 * appends points and faces, and FindEdges then pairs the edges of the finished faces. Tiles, boxes
 * and the beams of a frame all come from BuildSolid; a standing tile is a lying one turned
 * upright.
 */
#include "engine/render/pipeline/mesh.h"

#include <algorithm>
#include <map>

namespace tilehaven::engine {
namespace {

constexpr int ARC_STEPS = 3;
constexpr int RING_POINTS = 4 * (ARC_STEPS + 1);
// The share of a tile's thickness that its back layer takes, and the width of the seam, which keeps that line smooth.
constexpr float BACK_LAYER = 0.36f;
constexpr float SEAM = 0.05f;

// The cosine and sine of so many steps, of which ARC_STEPS make a quarter turn.
Vec2 Direction(int steps) {
  // Steps may be negative or pass a quarter turn: -3 gives (0, -1), 0 gives (1, 0) and 3 gives (0,
  // 1).
  const float angle = glm::radians(90.0f) * steps / ARC_STEPS;
  return {std::cos(angle), std::sin(angle)};
}

void AddFace(Mesh& mesh, int a, int b, int c) {
  mesh.faces.push_back({static_cast<uint16_t>(a), static_cast<uint16_t>(b), static_cast<uint16_t>(c)});
}

void BuildPlane(Mesh& mesh, Vec3 size) {
  for (const Vec2 uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
    mesh.points.push_back({Vec3(uv.x - 0.5f, 0, uv.y - 0.5f) * size, UP, uv, false});
  }
  AddFace(mesh, 0, 1, 2);
  AddFace(mesh, 0, 2, 3);
}

// The picture is upright once the tile is turned over about its length, and its rim colours the sides.
Vec2 TileUv(Vec3 position, Vec3 size) { return 0.5f + Vec2(-position.x / size.x, position.z / size.z) * 0.96f; }

// The picture lies on the top and hangs over the sides. On a beam it runs along the length.
Vec2 BoxUv(Vec3 position, Vec2 outward, Vec3 size) {
  // A point moves outward by its depth below the top. On a box of 2 by 1 by 2, the foot of the
  // side at x = 1 unfolds to 2, and 0.5 + 2 / 4 is the picture's border.
  const Vec2 unfolded = Vec2(position.x, position.z) + outward * (size.y / 2 - position.y);
  const Vec2 uv = 0.5f + unfolded / (Vec2(size.x, size.z) + 2 * size.y);
  return size.z > 2 * size.x ? Vec2(uv.y, uv.x) : uv;
}

// A stack of rounded rings, from the bottom up.
void BuildSolid(Mesh& mesh, bool isTile, Vec3 size, float bevel) {
  const Vec3 half = size / 2.0f;
  const float thinnest = std::min({size.x, size.y, size.z});
  // With at most 0.3 of the thinnest side, a tile's corner radius is at most 0.48 of it, so
  // opposite corners do not overlap. The lower bound keeps the points of a sharp shape apart.
  const float radius = std::clamp(bevel, thinnest * 0.002f, thinnest * 0.3f);
  const float cornerRadius = radius * (isTile ? 1.6f : 1.1f);

  const auto addRing = [&](float centreY, Vec2 slope, bool front) {
    for (int corner = 0; corner < 4; ++corner) {
      const Vec2 side(corner == 0 || corner == 3 ? 1 : -1, corner < 2 ? 1 : -1);
      const Vec2 centre = side * (Vec2(half.x, half.z) - cornerRadius);
      // Both ends of each arc are included, so the flat side between two corners has the same
      // normal at either end.
      for (int step = 0; step <= ARC_STEPS; ++step) {
        const Vec2 outward = Direction(corner * ARC_STEPS + step);
        const Vec2 plan = centre + outward * (cornerRadius - radius + radius * slope.x);
        const Vec3 position(plan.x, centreY + radius * slope.y, plan.y);
        const Vec3 normal(outward.x * slope.x, slope.y, outward.y * slope.x);
        mesh.points.push_back(
            {position, normal, isTile ? TileUv(position, size) : BoxUv(position, outward, size), front});
      }
    }
  };
  for (int step = -ARC_STEPS; step <= 0; ++step) addRing(radius - half.y, Direction(step), false);
  if (isTile) {
    // The layer changes between these two rings, at 0.335 and 0.385 of the thickness. Both lie
    // between the bevels, which end by 0.3 and start from 0.7, so the rings stay in order.
    addRing(size.y * (BACK_LAYER - SEAM / 2) - half.y, Direction(0), false);
    addRing(size.y * (BACK_LAYER + SEAM / 2) - half.y, Direction(0), true);
  }
  for (int step = 0; step <= ARC_STEPS; ++step) addRing(half.y - radius, Direction(step), isTile);

  const int topRing = static_cast<int>(mesh.points.size()) - RING_POINTS;
  for (int ring = 0; ring < topRing; ring += RING_POINTS) {
    for (int i = 0; i < RING_POINTS; ++i) {
      const int here = ring + i;
      const int next = ring + (i + 1) % RING_POINTS;
      AddFace(mesh, here, here + RING_POINTS, next);
      AddFace(mesh, next, here + RING_POINTS, next + RING_POINTS);
    }
  }
  // Fans close the two ends, wound in opposite ways so that both face outward.
  for (int i = 2; i < RING_POINTS; ++i) {
    AddFace(mesh, 0, i - 1, i);
    AddFace(mesh, topRing, topRing + i, topRing + i - 1);
  }
}

void BuildStandingTile(Mesh& mesh, Vec3 size, float bevel) {
  BuildSolid(mesh, true, {size.x, size.z, size.y}, bevel);
  // A rotation, not a mirroring, so the winding holds. What was on top now faces -z.
  const auto stand = [](Vec3 lying) { return Vec3(lying.x, lying.z, -lying.y); };
  for (Mesh::Point& point : mesh.points) {
    point.position = stand(point.position);
    point.normal = stand(point.normal);
  }
}

void AddBeam(Mesh& mesh, Vec3 centre, Vec3 size, float bevel) {
  const Mesh beam(MeshShape::Box, size, bevel);
  const int first = static_cast<int>(mesh.points.size());
  for (const Mesh::Point& point : beam.points) mesh.points.emplace_back(point).position += centre;
  for (const auto& [a, b, c] : beam.faces) AddFace(mesh, first + a, first + b, first + c);
}

void BuildFrame(Mesh& mesh, Vec3 size, float bevel) {
  // At a size of 10 by 0.5 by 8 the beams are 1 wide; the two along x take the full 10, and those
  // between them 8 - 2 = 6.
  const float width = 2 * size.y;
  const Vec3 reach = (size - width) / 2.0f;
  for (const float side : {-1.0f, 1.0f}) {
    AddBeam(mesh, {0, 0, side * reach.z}, {size.x, size.y, width}, bevel);
    AddBeam(mesh, {side * reach.x, 0, 0}, {width, size.y, size.z - 2 * width}, bevel);
  }
}

void FindEdges(Mesh& mesh) {
  std::map<std::pair<int, int>, size_t> known;
  for (int face = 0; face < std::ssize(mesh.faces); ++face) {
    for (int i = 0; i < 3; ++i) {
      const uint16_t from = mesh.faces[face][i];
      const uint16_t to = mesh.faces[face][(i + 1) % 3];
      // The neighbour runs along a shared edge the other way. In a plane, 2 to 0 of face 0 meets 0
      // to 2 of face 1, and the four outer edges stay OPEN.
      if (const auto twin = known.find({to, from}); twin != known.end()) {
        mesh.edges[twin->second].otherFace = face;
      } else {
        known[{from, to}] = mesh.edges.size();
        mesh.edges.push_back({from, to, face});
      }
    }
  }
}

}  // namespace

Mesh::Mesh(MeshShape shape, Vec3 size, float bevel) {
  // The uvs of solids are divided by the size, which must not be 0.
  const Vec3 solidSize = glm::max(size, 0.001f);
  if (shape == MeshShape::Plane) {
    BuildPlane(*this, size);
  } else if (shape == MeshShape::StandingTile) {
    BuildStandingTile(*this, solidSize, bevel);
  } else if (shape == MeshShape::Frame) {
    BuildFrame(*this, solidSize, bevel);
  } else {
    BuildSolid(*this, shape == MeshShape::Tile, solidSize, bevel);
  }
  FindEdges(*this);
}

}  // namespace tilehaven::engine
