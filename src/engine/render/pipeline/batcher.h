// Gathers the triangles of one view and puts them into few draw calls: a shape moves ahead to an earlier call of the
// same state whenever it overlaps nothing in between. It keeps its memory from frame to frame.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <tuple>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"

namespace tilehaven::engine {

struct Vertex {
  Vec4 position;  // In clip space.
  Vec2 uv;
  Vec2 maskUv;
  Pixel color;  // Premultiplied.
  Pixel extra;  // Lit: the light to add. Glyph: edge and softness.
};

enum class Shading : uint8_t { Plain, Glyph, Lit };

struct DrawState {
  uint32_t texture = 0;
  uint32_t mask = 0;
  Shading shading = Shading::Plain;
  bool blend = true;

  bool WritesDepth() const { return shading == Shading::Lit && !blend; }
  bool operator==(const DrawState&) const = default;
};

// On the view, which spans -1 to 1. It starts empty, and then overlaps nothing.
struct Bounds {
  static constexpr float FAR_OUT = std::numeric_limits<float>::max();

  void Include(const Vec4& clipPosition);
  void Include(const Bounds& other);
  bool Overlaps(const Bounds& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
  bool IsInView() const { return Overlaps({-1, -1, 1, 1}); }

  float left = FAR_OUT, bottom = FAR_OUT, right = -FAR_OUT, top = -FAR_OUT;
};

class Batcher {
 public:
  struct Call {
    DrawState state;
    uint32_t firstIndex;
    uint32_t indexCount;
  };

  // What a shape left on the view, in drawing order: two with equal marks paint the same pixels, given the same
  // textures beneath them.
  struct Mark {
    uint64_t digest;
    Bounds bounds;
  };

  void Clear();
  void BeginGroup(SortKey key);
  // The triangles' indices count from the first of the vertices. The bounds are those that it must not be drawn out of
  // order with, which none are for an opaque shape that tests depth; `reach` is where its pixels may lie, when it is
  // more than the bounds.
  void Add(const DrawState& state, const Bounds& bounds, std::span<const Vertex> newVertices,
           std::span<const uint16_t> triangles, const Bounds& reach = {});
  void AddConvex(const DrawState& state, std::span<const Vertex> corners);
  // For a view without depth: forgets what lies beneath an opaque shape over all of it, and tells whether there is one.
  bool DropCovered();
  // Works out the three lists below.
  void Finish();
  // After Finish.
  void MarkShapes(std::vector<Mark>& marks) const;
  // After Finish: the calls of only the shapes that overlap the bounds, in their order, which paint the same pixels
  // within the bounds as all the calls do.
  void Select(const Bounds& within, std::vector<uint32_t>& selectedIndices, std::vector<Call>& selectedCalls) const;

  std::span<const Vertex> Vertices() const { return vertices; }
  std::span<const uint32_t> Indices() const { return orderedIndices; }
  std::span<const Call> Calls() const { return calls; }

 private:
  static constexpr uint32_t NO_SHAPE = UINT32_MAX;

  struct Shape {
    SortKey key;
    DrawState state;
    Bounds bounds;
    uint32_t firstIndex;
    uint32_t indexCount;
    uint32_t firstVertex;
    Bounds reach = {};
    uint32_t vertexEnd = 0;
    uint32_t next = NO_SHAPE;
    bool coversView = false;

    auto DrawOrder() const { return std::tuple(key.layer, key.order, -key.distance, firstIndex); }
  };

  // A chain of shapes.
  struct Batch {
    DrawState state;
    Bounds bounds;
    uint32_t first;
    uint32_t last;
  };

  void Extend(const DrawState& state, const Bounds& bounds, size_t indexCount);
  void Place(uint32_t shapeIndex);
  bool Touches(const Batch& batch, const Bounds& bounds) const;

  SortKey groupKey;
  bool groupIsEmpty = true;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Shape> shapes;
  std::vector<Batch> batches;
  std::vector<uint32_t> orderedIndices;
  std::vector<Call> calls;
};

}  // namespace tilehaven::engine
