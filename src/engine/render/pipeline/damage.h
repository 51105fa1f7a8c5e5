// Where a frame differs from the last one: the pixels of every shape that is new, gone or changed, on either frame.
// Pixels outside them are covered by the same shapes in the same order on both, and so are the same.
#pragma once

#include <span>
#include <vector>

#include "engine/render/pipeline/batcher.h"

namespace tilehaven::engine {

// In pixels from the bottom left, the end excluded, as glScissor takes them.
struct PixelArea {
  int left = 0, bottom = 0, right = 0, top = 0;

  int64_t Size() const { return int64_t{right - left} * (top - bottom); }
  bool IsEmpty() const { return right <= left || top <= bottom; }
  bool Touches(const PixelArea& other) const {
    return left <= other.right && other.left <= right && bottom <= other.top && other.bottom <= top;
  }
  void Include(const PixelArea& other);
  bool operator==(const PixelArea&) const = default;
};

class Damage {
 public:
  // More areas than this are drawn as the one around them all.
  static constexpr size_t MOST_AREAS = 32;
  // Damage beyond this share of the view is drawn as the whole view.
  static constexpr double MOST_OF_VIEW = 0.6;

  void Begin(int width, int height);
  void AddAll() { whole = true; }
  // Pairs the shapes of one view in order, and adds those that have no partner on the other side, and the changed.
  void Compare(std::span<const Batcher::Mark> before, std::span<const Batcher::Mark> now);
  // A view's bounds, which span -1 to 1.
  void Add(const Bounds& bounds);

  bool IsWhole();
  bool IsEmpty() const { return !whole && areas.empty(); }
  // Apart from each other; none when whole.
  std::span<const PixelArea> Areas();
  // On the view, a pixel wider on every side.
  Bounds BoundsOf(const PixelArea& area) const;

 private:
  void Settle();

  int width = 0;
  int height = 0;
  bool whole = false;
  bool settled = true;
  std::vector<PixelArea> areas;
};

}  // namespace tilehaven::engine
