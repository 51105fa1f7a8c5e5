// On the content of a scroll view: lays its active children out in cells that fill the view's width (or height), sizes
// the content, and lets the children bounce into their new cells when the list changes.
#pragma once

#include <vector>

#include "engine/canvas/rectangle.h"
#include "engine/tween/ease.h"

namespace tilehaven::ui {

class AnimatedGridLayout final : public engine::CanvasElement {
  DECLARE_CLASS(AnimatedGridLayout, engine::CanvasElement);

  using Object = Handle<engine::SceneObject>;

  static constexpr engine::Vec2 TopLeftPivot{0, 1};

  // Along the top edge, or else along the left one.
  static void SetStretchAxis(engine::Rectangle& area, bool stretchXAxis);

  // Does nothing while the parent has no size. Switching a child on or off needs this call; adding one does not.
  void ApplyLayout(bool animate);
  void CalculateCellSize();
  engine::Vec2 GetGridPositionOfChild(int elementId) const;
  // A list that has grown past its view, or no longer reaches the view's end, goes to its far end; any other goes to
  // its start.
  void ClampTopAndBottom(bool animate, bool hasGrown);

  // The children as a list. An id out of range is logged and gives nothing.
  int LIST_ActiveChildCount() const { return static_cast<int>(ActiveChildren().size()); }
  Object LIST_GetChild(int id) const;
  Object LIST_GetChildTransform(int id) const { return LIST_GetChild(id); }
  Object LIST_CloneChild(int id);
  void LIST_HideAll();
  // The first inactive child, activated, or else a copy of the first child.
  Object LIST_GetUnusedFromPool();
  void LIST_Remove(int id, bool animate, float animDuration);

  bool Refresh = false;  // An animated pass is due.
  bool VerticalGrow = true;
  int Columns = 1;  // Cells across the axis that does not grow.
  float DesiredCellHeightOrWidth = 300;
  float AnimCollapseDuration = 0.5f;
  engine::Ease AnimCollapse = engine::Ease::OutBounce;

 private:
  void OnFirstRun() override { ApplyLayout(false); }
  void OnChildrenChanged() override { Refresh = true; }
  void OnFrame() override;

  engine::Axis GrowingAxis() const { return VerticalGrow ? engine::VERTICAL : engine::HORIZONTAL; }
  engine::Axis FixedAxis() const { return VerticalGrow ? engine::HORIZONTAL : engine::VERTICAL; }
  engine::Vec2 ViewSize() const;
  std::vector<Object> ActiveChildren() const;
  void Move(engine::Rectangle& area, engine::Vec2 position, bool animate) const;

  engine::Vec2 cellSize{0};
};

}  // namespace tilehaven::ui
