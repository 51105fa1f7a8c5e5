#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace tilehaven::engine {
namespace {

constexpr int PAGE_SIZE = 2048;
constexpr float EM = GlyphCoverage::PIXELS_PER_EM;
constexpr int MARGIN = static_cast<int>(GlyphAtlas::REACH * EM);
static_assert(MARGIN == AlphaTexture::DISTANCE_RANGE, "the renderer smooths edges by it");
constexpr float FAR = 1e9f;

// Finds each cell's nearest seed in linear time: along each row and then each column, every cell takes the lowest of
// the parabolas that stand on the cells.
class DistanceGrid {
 public:
  struct Cell {
    float squared = FAR;
    // How much further than the seed's centre the glyph's edge lies.
    float beyond = 0;

    float Distance() const { return std::sqrt(squared) + beyond; }
  };

  DistanceGrid(int width, int height, Cell start)
      : width(width), height(height), cells(static_cast<size_t>(width) * height, start) {}

  Cell& At(int x, int y) { return cells[y * width + x]; }

  void Spread() {
    parabolas.resize(std::max(width, height));
    for (int y = 0; y < height; ++y) SpreadAlong(&At(0, y), width, 1);
    for (int x = 0; x < width; ++x) SpreadAlong(&At(x, 0), height, width);
  }

 private:
  struct Parabola {
    float place;
    Cell floor;
    float lowestFrom;
  };

  void SpreadAlong(Cell* line, ptrdiff_t count, ptrdiff_t stride) {
    Parabola* const first = parabolas.data();
    Parabola* end = first;
    for (ptrdiff_t i = 0; i < count; ++i) {
      Parabola next{static_cast<float>(i), line[i * stride], -FAR};
      if (next.floor.squared >= FAR) continue;
      for (; end != first; --end) {
        const Parabola& last = end[-1];
        const float slope = (next.floor.squared - last.floor.squared) / (next.place - last.place);
        next.lowestFrom = (slope + next.place + last.place) / 2;
        if (next.lowestFrom > last.lowestFrom) break;
      }
      *end++ = next;
    }
    if (end == first) return;
    const Parabola* lowest = first;
    for (ptrdiff_t i = 0; i < count; ++i) {
      const auto place = static_cast<float>(i);
      while (lowest + 1 != end && lowest[1].lowestFrom < place) ++lowest;
      const float offset = place - lowest->place;
      line[i * stride] = {lowest->floor.squared + offset * offset, lowest->floor.beyond};
    }
  }

  int width;
  int height;
  std::vector<Cell> cells;
  std::vector<Parabola> parabolas;
};

// At half the resolution of the coverage, which smooths away the steps of its pixels.
std::vector<uint8_t> DistanceField(const GlyphCoverage& coverage, int columns, int rows) {
  DistanceGrid toInk(columns * 2, rows * 2, {});
  DistanceGrid toPaper(columns * 2, rows * 2, {0, -0.5f});
  for (int y = 0; y < coverage.height; ++y) {
    for (int x = 0; x < coverage.width; ++x) {
      const uint8_t value = coverage.values[y * coverage.width + x];
      if (value == 0) continue;
      // The edge passes through a pixel that is partly covered, this far from its centre.
      const float depth = static_cast<float>(value) / UINT8_MAX - 0.5f;
      toInk.At(x + MARGIN, y + MARGIN) = {0, -depth};
      toPaper.At(x + MARGIN, y + MARGIN) = {value == UINT8_MAX ? FAR : 0, depth};
    }
  }
  toInk.Spread();
  toPaper.Spread();

  const auto depthAt = [&](int x, int y) {
    return toInk.At(x, y).squared > 0 ? -toInk.At(x, y).Distance() : toPaper.At(x, y).Distance();
  };
  std::vector<uint8_t> field;
  field.reserve(static_cast<size_t>(columns) * rows);
  for (int y = 0; y < rows * 2; y += 2) {
    for (int x = 0; x < columns * 2; x += 2) {
      const float depth = (depthAt(x, y) + depthAt(x + 1, y) + depthAt(x, y + 1) + depthAt(x + 1, y + 1)) / 4;
      field.push_back(static_cast<uint8_t>(std::lround(Clamp01(0.5f + depth / (2 * MARGIN)) * UINT8_MAX)));
    }
  }
  return field;
}

}  // namespace

GlyphPicture GlyphAtlas::Add(const GlyphCoverage& coverage) {
  if (coverage.values.empty()) return {};
  const int columns = (coverage.width + 1) / 2 + MARGIN;
  const int rows = (coverage.height + 1) / 2 + MARGIN;

  if (x + columns > PAGE_SIZE) {
    y += rowHeight;
    x = rowHeight = 0;
  }
  if (!page || y + rows > PAGE_SIZE) {
    page = MakeShared<AlphaTexture>(PAGE_SIZE, PAGE_SIZE);
    ++pageCount;
    x = y = rowHeight = 0;
  }
  const Rect uv = page->Write(x, y, columns, DistanceField(coverage, columns, rows));
  x += columns;
  rowHeight = std::max(rowHeight, rows);

  const Vec2 size = Vec2(columns, rows) * 2.0f / EM;
  const Vec2 topLeft = Vec2(coverage.left - MARGIN, coverage.top + MARGIN) / EM;
  return {page, {topLeft.x, topLeft.y - size.y, size.x, size.y}, uv};
}

}  // namespace tilehaven::engine
