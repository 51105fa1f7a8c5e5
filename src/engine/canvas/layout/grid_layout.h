// Children in cells of one size, row by row; with a fixed number of rows, column by column.
#pragma once

#include "engine/canvas/layout/layout.h"

namespace tilehaven::engine {

class GridLayout final : public Layout {
  DECLARE_CLASS(GridLayout, Layout);

  GridLayout() : Layout({0, 1}) {}

  Vec2 CellSize() const { return cell; }
  void SetCellSize(Vec2 value);
  Vec2 Spacing() const { return spacing; }
  // With 0, as many as fit.
  void SetColumns(int value);

  float ContentLength(Axis axis) const override;
  void Arrange(Axis axis) override;

 private:
  glm::ivec2 CellCounts(int itemCount) const;
  float BlockLength(Axis axis, int cellCount) const;

  Vec2 cell{100};
  Vec2 spacing{0};
  int columns = 0;
  int rows = 0;
};

}  // namespace tilehaven::engine
