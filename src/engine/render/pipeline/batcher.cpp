/*
 * Turns the shapes of a view into index ranges, one for each draw call. Add and AddConvex append
 * to shared vertex and index arrays and record each shape's slice of them. Finish sorts the
 * shapes, has Place chain them into batches, and copies the indices chain by chain, while the
 * vertices stay where they are. The order of use is Clear, then groups and their shapes, then
 * DropCovered where it applies, then Finish, and last the readers.
 */
#include "engine/render/pipeline/batcher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace tilehaven::engine {
namespace {

// Quick, and good enough to tell a frame from the last one: not for anything that an adversary writes.
class Digest {
 public:
  // The rotation before each word makes the result depend on the order of the words.
  void Add(uint64_t word) { value = (std::rotl(value, 23) ^ word) * 0x9E3779B97F4A7C15ull; }
  void Add(std::span<const std::byte> bytes) {
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) Add(Load(bytes.data() + i));
    // The tail starts from the length, so that counts too: 10 bytes give one full word, then a
    // word of 10 followed by the last two bytes.
    uint64_t rest = bytes.size();
    for (; i < bytes.size(); ++i) rest = rest << 8 | static_cast<uint8_t>(bytes[i]);
    Add(rest);
  }
  uint64_t Value() const { return value ^ value >> 29; }

 private:
  static uint64_t Load(const std::byte* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
  }

  uint64_t value = 0x243F6A8885A308D3ull;
};

// A convex shape does when it has a corner at or beyond each of the view's.
bool CoversView(std::span<const Vertex> corners) {
  // Slightly under 1, so that rounding does not disqualify a corner meant to lie on the view's
  // edge. Comparing with a multiple of w spares the division.
  constexpr float REACH = 0.9999f;
  return std::ranges::all_of(std::array{Vec2(-1, -1), Vec2(-1, 1), Vec2(1, -1), Vec2(1, 1)}, [&](Vec2 way) {
    return std::ranges::any_of(corners, [&](const Vertex& corner) {
      const Vec4& at = corner.position;
      return at.w > 0 && std::min(at.x * way.x, at.y * way.y) >= REACH * at.w;
    });
  });
}

}  // namespace

void Bounds::Include(const Vec4& clipPosition) {
  if (clipPosition.w > 0) {
    const float x = clipPosition.x / clipPosition.w;
    const float y = clipPosition.y / clipPosition.w;
    Include(Bounds{x, y, x, y});
  } else {
    // An edge that leads behind the camera may cross the view anywhere.
    Include(Bounds{-1, -1, 1, 1});
  }
}

void Bounds::Include(const Bounds& other) {
  left = std::min(left, other.left);
  bottom = std::min(bottom, other.bottom);
  right = std::max(right, other.right);
  top = std::max(top, other.top);
}

void Batcher::Clear() {
  vertices.clear();
  indices.clear();
  shapes.clear();
  // Opens a default group, so that Extend starts a new shape and does not look at the last of an
  // empty list.
  BeginGroup({});
}

void Batcher::BeginGroup(SortKey key) {
  // A NaN has no place in an ordering, and the sort in Finish needs a consistent one.
  if (std::isnan(key.distance)) key.distance = 0;
  groupKey = key;
  groupIsEmpty = true;
}

void Batcher::Add(const DrawState& state, const Bounds& bounds, std::span<const Vertex> newVertices,
                  std::span<const uint16_t> triangles, const Bounds& reach) {
  if (triangles.empty()) return;
  // Extend must come before the arrays grow, as it takes their present sizes as the start of a new
  // shape.
  Extend(state, bounds, triangles.size());
  // Extend has already put the bounds into the reach; the default, empty reach adds nothing to
  // them.
  shapes.back().reach.Include(reach);
  const auto base = static_cast<uint32_t>(vertices.size());
  for (const uint16_t index : triangles) indices.push_back(base + index);
  vertices.insert(vertices.end(), newVertices.begin(), newVertices.end());
  shapes.back().vertexEnd = static_cast<uint32_t>(vertices.size());
}

void Batcher::AddConvex(const DrawState& state, std::span<const Vertex> corners) {
  Bounds bounds;
  for (const Vertex& corner : corners) bounds.Include(corner.position);
  if (corners.size() < 3 || !bounds.IsInView()) return;
  // The corners become a fan around the first: four give the triangles 0 1 2 and 0 2 3, which is
  // (4 - 2) * 3 = 6 indices.
  Extend(state, bounds, (corners.size() - 2) * 3);
  shapes.back().coversView = !state.blend && !state.mask && CoversView(corners);
  const auto base = static_cast<uint32_t>(vertices.size());
  for (uint32_t i = 2; i < corners.size(); ++i) indices.insert(indices.end(), {base, base + i - 1, base + i});
  vertices.insert(vertices.end(), corners.begin(), corners.end());
  shapes.back().vertexEnd = static_cast<uint32_t>(vertices.size());
}

void Batcher::Extend(const DrawState& state, const Bounds& bounds, size_t indexCount) {
  // Glyphs that follow each other count as one shape, which keeps the search for overlaps short.
  if (groupIsEmpty || state.shading != Shading::Glyph || shapes.back().state != state) {
    shapes.push_back(
        {groupKey, state, {}, static_cast<uint32_t>(indices.size()), 0, static_cast<uint32_t>(vertices.size())});
  }
  shapes.back().bounds.Include(bounds);
  shapes.back().reach.Include(bounds);
  shapes.back().indexCount += indexCount;
  groupIsEmpty = false;
}

// Since false sorts before true, the maximum is the last drawn of the covering shapes, if there
// are any. It stays itself, as only those strictly before it go. Call this before Finish, whose
// lists would otherwise still hold the dropped shapes.
bool Batcher::DropCovered() {
  const auto top =
      std::ranges::max_element(shapes, {}, [](const Shape& it) { return std::pair(it.coversView, it.DrawOrder()); });
  if (top == shapes.end() || !top->coversView) return false;
  std::erase_if(shapes, [order = top->DrawOrder()](const Shape& shape) { return shape.DrawOrder() < order; });
  return true;
}

void Batcher::Finish() {
  // Must precede Place, which links shapes by their position. The first index ends the sort key,
  // so shapes of equal layer, order and distance keep the order in which they were added.
  std::ranges::sort(shapes, {}, &Shape::DrawOrder);
  batches.clear();
  for (uint32_t i = 0; i < shapes.size(); ++i) Place(i);

  orderedIndices.clear();
  calls.clear();
  for (const Batch& batch : batches) {
    const auto start = static_cast<uint32_t>(orderedIndices.size());
    for (uint32_t i = batch.first; i != NO_SHAPE; i = shapes[i].next) {
      const auto first = indices.begin() + shapes[i].firstIndex;
      orderedIndices.insert(orderedIndices.end(), first, first + shapes[i].indexCount);
    }
    calls.push_back({batch.state, start, static_cast<uint32_t>(orderedIndices.size()) - start});
  }
}

// Indices are digested relative to the shape's first vertex, so 40 41 42 from vertex 40 count as 0
// 1 2. A shape thus keeps its digest when others before it come or go.
void Batcher::MarkShapes(std::vector<Mark>& marks) const {
  marks.clear();
  for (const Shape& shape : shapes) {
    Digest digest;
    digest.Add(std::bit_cast<uint64_t>(std::array{shape.state.texture, shape.state.mask}));
    digest.Add(static_cast<uint64_t>(shape.state.shading) << 1 | shape.state.blend);
    digest.Add(std::as_bytes(std::span(vertices).subspan(shape.firstVertex, shape.vertexEnd - shape.firstVertex)));
    // The same corners may be joined otherwise.
    for (uint32_t i = 0; i < shape.indexCount; ++i) digest.Add(indices[shape.firstIndex + i] - shape.firstVertex);
    marks.push_back({digest.Value(), shape.reach});
  }
}

void Batcher::Select(const Bounds& within, std::vector<uint32_t>& selectedIndices,
                     std::vector<Call>& selectedCalls) const {
  selectedIndices.clear();
  selectedCalls.clear();
  for (const Shape& shape : shapes) {
    // Tests the reach, because the bounds of an opaque shape that tests depth may be empty though
    // it has pixels here.
    if (!shape.reach.Overlaps(within)) continue;
    const auto start = static_cast<uint32_t>(selectedIndices.size());
    const auto first = indices.begin() + shape.firstIndex;
    selectedIndices.insert(selectedIndices.end(), first, first + shape.indexCount);
    // Shapes are taken in sorted order and only neighbours of equal state share a call, so nothing
    // is moved and no overlap needs checking.
    if (!selectedCalls.empty() && selectedCalls.back().state == shape.state) {
      selectedCalls.back().indexCount += shape.indexCount;
    } else {
      selectedCalls.push_back({shape.state, start, shape.indexCount});
    }
  }
}

// Walks back from the last batch and remembers the earliest of the same state that it can reach.
// With batches A and B, a shape of A's state joins A if it touches nothing in B, and otherwise
// starts a third batch.
void Batcher::Place(uint32_t shapeIndex) {
  const Shape& shape = shapes[shapeIndex];
  const auto earliest = std::ranges::find(batches, shape.state, &Batch::state);
  Batch* home = nullptr;
  for (auto batch = batches.end(); batch != earliest;) {
    --batch;
    if (batch->state == shape.state) home = &*batch;
    // The shape may join a batch that it touches, as it is drawn after that batch's shapes, but
    // must not move ahead of it. Before the earliest match there is no home to find, so that one
    // needs no test.
    if (batch != earliest && Touches(*batch, shape.bounds)) break;
  }
  if (!home) {
    batches.push_back({shape.state, shape.bounds, shapeIndex, shapeIndex});
    return;
  }
  shapes[home->last].next = shapeIndex;
  home->last = shapeIndex;
  home->bounds.Include(shape.bounds);
}

// The batch's bounds span the gaps between its shapes as well, so they can only rule out a touch
// quickly; the chain decides.
bool Batcher::Touches(const Batch& batch, const Bounds& bounds) const {
  if (!batch.bounds.Overlaps(bounds)) return false;
  for (uint32_t i = batch.first; i != NO_SHAPE; i = shapes[i].next) {
    if (shapes[i].bounds.Overlaps(bounds)) return true;
  }
  return false;
}

}  // namespace tilehaven::engine
