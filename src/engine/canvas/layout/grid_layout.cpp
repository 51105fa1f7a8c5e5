/*
 * Lays out items in cells of one size. CellCounts decides the grid, from which ContentLength gets
 * the space it needs and Arrange the place of each item.
 */
#include "engine/canvas/layout/grid_layout.h"

#include <algorithm>

namespace tilehaven::engine {

DEFINE_CLASS(GridLayout, "GridLayout", FIELD(cell), FIELD(spacing), FIELD(columns), FIELD(rows));

void GridLayout::SetCellSize(Vec2 value) {
  cell = value;
  OnFieldsChanged();
}

void GridLayout::SetColumns(int value) {
  columns = value;
  // Rows take precedence in CellCounts, so they must be cleared for the columns to count.
  rows = 0;
  OnFieldsChanged();
}

glm::ivec2 GridLayout::CellCounts(int itemCount) const {
  if (itemCount == 0) return {0, 0};
  // Rounds up: 10 items at 4 per line make 3 lines. No items would give 1, hence the return above.
  const auto linesOf = [itemCount](int perLine) { return (itemCount - 1) / perLine + 1; };
  if (rows > 0) return {linesOf(rows), rows};
  if (columns > 0) return {columns, linesOf(columns)};

  // The slack keeps a width that fits exactly from losing a column to rounding.
  const float fitting = (InnerLength(HORIZONTAL) + spacing.x + 0.01f) / (cell.x + spacing.x);
  // Cells of 100 with gaps of 10 fit three times into 320. Limiting by the item count comes before
  // the cast, which a huge quotient would overflow.
  const int across = fitting >= 1 ? static_cast<int>(std::min(fitting, static_cast<float>(itemCount))) : 1;
  return {across, linesOf(across)};
}

float GridLayout::BlockLength(Axis axis, int cellCount) const {
  return cellCount > 0 ? static_cast<float>(cellCount) * (cell[axis] + spacing[axis]) - spacing[axis] : 0;
}

float GridLayout::ContentLength(Axis axis) const {
  return BlockLength(axis, CellCounts(static_cast<int>(Items().size()))[axis]) + Padding().Total()[axis];
}

void GridLayout::Arrange(Axis axis) {
  const std::vector<Rectangle*> items = Items();
  const glm::ivec2 counts = CellCounts(static_cast<int>(items.size()));
  const float start = AlignedStart(axis, BlockLength(axis, counts[axis]));
  for (int i = 0; Rectangle * item : items) {
    // Fixed rows fill column by column: with 2 rows, item 4 goes to (2, 0). Otherwise rows fill
    // first: with 3 columns it goes to (1, 1).
    const Vec2 place = rows > 0 ? glm::ivec2(i / rows, i % rows) : glm::ivec2(i % counts.x, i / counts.x);
    item->Place(axis, start + place[axis] * (cell[axis] + spacing[axis]), cell[axis]);
    ++i;
  }
}

}  // namespace tilehaven::engine
