// Children side by side, or one below the other. Each keeps its own size unless it grows or the layout fills.
#pragma once

#include "engine/canvas/layout/layout.h"

namespace tilehaven::engine {

class LineLayout : public Layout {
  DECLARE_CLASS(LineLayout, Layout);

  float Spacing() const { return spacing; }
  void SetSpacing(float value);

  float ContentLength(Axis axis) const override;
  void Arrange(Axis axis) override;

 protected:
  LineLayout(Axis direction, Vec2 alignment) : Layout(alignment), direction(direction) {}

 private:
  void ArrangeAlong();
  void ArrangeAcross(Axis axis);

  Axis direction;
  float spacing = 0;
  bool fill = false;
  bool reverse = false;
};

class RowLayout final : public LineLayout {
  DECLARE_CLASS(RowLayout, LineLayout);

  RowLayout() : LineLayout(HORIZONTAL, {0, 0.5f}) {}
};

class ColumnLayout final : public LineLayout {
  DECLARE_CLASS(ColumnLayout, LineLayout);

  ColumnLayout() : LineLayout(VERTICAL, {0.5f, 1}) {}
};

}  // namespace tilehaven::engine
