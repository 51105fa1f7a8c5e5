#include "engine/render/pipeline/damage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace tilehaven::engine {
namespace {

// How far ahead the pairing looks for a partner before it counts a shape as changed.
constexpr size_t LOOK_AHEAD = 16;
// For the fringes of smoothed edges and a sample that leans on its neighbour.
constexpr int MARGIN = 2;

bool SameShape(const Batcher::Mark& a, const Batcher::Mark& b) { return a.digest == b.digest; }

}  // namespace

void PixelArea::Include(const PixelArea& other) {
  left = std::min(left, other.left);
  bottom = std::min(bottom, other.bottom);
  right = std::max(right, other.right);
  top = std::max(top, other.top);
}

void Damage::Begin(int newWidth, int newHeight) {
  width = newWidth;
  height = newHeight;
  whole = false;
  settled = true;
  areas.clear();
}

void Damage::Compare(std::span<const Batcher::Mark> before, std::span<const Batcher::Mark> now) {
  size_t i = 0;
  size_t j = 0;
  // A pairing keeps the order on both sides, so the shapes over any pixel outside the damage are the same.
  while (i < before.size() && j < now.size() && !whole) {
    if (SameShape(before[i], now[j])) {
      ++i;
      ++j;
      continue;
    }
    size_t skip = 1;
    for (; skip <= LOOK_AHEAD; ++skip) {
      if (i + skip < before.size() && SameShape(before[i + skip], now[j])) {
        for (size_t k = i; k < i + skip; ++k) Add(before[k].bounds);
        i += skip;
        break;
      }
      if (j + skip < now.size() && SameShape(before[i], now[j + skip])) {
        for (size_t k = j; k < j + skip; ++k) Add(now[k].bounds);
        j += skip;
        break;
      }
    }
    if (skip > LOOK_AHEAD) {
      Add(before[i++].bounds);
      Add(now[j++].bounds);
    }
  }
  for (; i < before.size() && !whole; ++i) Add(before[i].bounds);
  for (; j < now.size() && !whole; ++j) Add(now[j].bounds);
}

void Damage::Add(const Bounds& bounds) {
  if (whole || !bounds.IsInView()) return;
  const auto across = [](float at, int length) {
    return std::clamp(static_cast<double>(at) * 0.5 + 0.5, 0.0, 1.0) * length;
  };
  const PixelArea area{std::max(0, static_cast<int>(std::floor(across(bounds.left, width))) - MARGIN),
                       std::max(0, static_cast<int>(std::floor(across(bounds.bottom, height))) - MARGIN),
                       std::min(width, static_cast<int>(std::ceil(across(bounds.right, width))) + MARGIN),
                       std::min(height, static_cast<int>(std::ceil(across(bounds.top, height))) + MARGIN)};
  if (area.IsEmpty()) return;
  areas.push_back(area);
  settled = false;
  if (areas.size() > 4 * MOST_AREAS) Settle();
}

void Damage::Settle() {
  if (settled) return;
  settled = true;
  // Joins touching areas until none touch, so that each pixel is drawn once.
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t a = 0; a < areas.size(); ++a) {
      for (size_t b = a + 1; b < areas.size();) {
        if (areas[a].Touches(areas[b])) {
          areas[a].Include(areas[b]);
          areas.erase(areas.begin() + static_cast<ptrdiff_t>(b));
          joined = true;
        } else {
          ++b;
        }
      }
    }
  }
  // Then the two whose join adds the fewest pixels, until few are left; a join may touch others, which it swallows.
  while (areas.size() > MOST_AREAS) {
    size_t bestA = 0;
    size_t bestB = 1;
    int64_t leastAdded = INT64_MAX;
    for (size_t a = 0; a < areas.size(); ++a) {
      for (size_t b = a + 1; b < areas.size(); ++b) {
        PixelArea joined = areas[a];
        joined.Include(areas[b]);
        const int64_t added = joined.Size() - areas[a].Size() - areas[b].Size();
        if (added < leastAdded) std::tie(bestA, bestB, leastAdded) = std::tuple(a, b, added);
      }
    }
    areas[bestA].Include(areas[bestB]);
    areas.erase(areas.begin() + static_cast<ptrdiff_t>(bestB));
    for (size_t b = 0; b < areas.size();) {
      if (b != bestA && areas[bestA].Touches(areas[b])) {
        areas[bestA].Include(areas[b]);
        areas.erase(areas.begin() + static_cast<ptrdiff_t>(b));
        if (b < bestA) --bestA;
        b = 0;
      } else {
        ++b;
      }
    }
  }
  int64_t covered = 0;
  for (const PixelArea& area : areas) covered += area.Size();
  if (static_cast<double>(covered) > MOST_OF_VIEW * static_cast<double>(width) * height) whole = true;
  if (whole) areas.clear();
}

Bounds Damage::BoundsOf(const PixelArea& area) const {
  const auto across = [](int at, int length) { return static_cast<float>(at) / static_cast<float>(length) * 2 - 1; };
  return {across(area.left - 1, width), across(area.bottom - 1, height), across(area.right + 1, width),
          across(area.top + 1, height)};
}

bool Damage::IsWhole() {
  Settle();
  return whole;
}

std::span<const PixelArea> Damage::Areas() {
  Settle();
  return areas;
}

}  // namespace tilehaven::engine
