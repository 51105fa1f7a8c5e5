// The geometry of a MeshRenderer's shape. Every shape is convex, or made of convex pieces.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace tilehaven::engine {

struct Mesh {
  struct Point {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    // Whether it belongs to a tile's front layer.
    bool front;
  };

  // From `from` to `to` in the winding of `face`, and the other way in that of `otherFace`.
  struct Edge {
    static constexpr int OPEN = -1;

    uint16_t from, to;
    int face;
    int otherFace = OPEN;
  };

  Mesh(MeshShape shape, Vec3 size, float bevel);

  std::vector<Point> points;
  // Clockwise when seen from outside.
  std::vector<std::array<uint16_t, 3>> faces;
  std::vector<Edge> edges;
};

}  // namespace tilehaven::engine
