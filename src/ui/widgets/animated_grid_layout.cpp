/*
 * Places the active children of a content rectangle in a grid and resizes that rectangle to hold
 * them all. Changes to the list set Refresh, and the next frame runs one animated ApplyLayout,
 * however many changes there were. That pass works out the cell size, then the content's length
 * and scroll position, and last the place of each child. The parent's rectangle serves as the view
 * throughout.
 */
#include "ui/widgets/animated_grid_layout.h"

#include <algorithm>

#include "base/log.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/tween/pose_tweens.h"
#include "ui/scene/tween_presets.h"

namespace tilehaven::ui {

using namespace engine;

namespace {

void PinTopLeft(Rectangle& area, Vec2 size) {
  area.SetPivot(AnimatedGridLayout::TopLeftPivot);
  area.SetAnchors(Anchors::At(AnimatedGridLayout::TopLeftPivot));
  area.SetSize(size);
}

}  // namespace

DEFINE_CLASS(AnimatedGridLayout, "AnimatedGridLayout", FIELD(Refresh), FIELD(VerticalGrow), FIELD(Columns),
             FIELD(DesiredCellHeightOrWidth), FIELD(AnimCollapseDuration), FIELD(AnimCollapse));

void AnimatedGridLayout::SetStretchAxis(Rectangle& area, bool stretchXAxis) {
  area.SetAnchors(stretchXAxis ? Anchors{TopLeftPivot, {1, 1}} : Anchors{{0, 0}, TopLeftPivot});
}

void AnimatedGridLayout::OnFrame() {
  if (Refresh) ApplyLayout(true);
}

void AnimatedGridLayout::ApplyLayout(bool animate) {
  const Vec2 view = ViewSize();
  // Returning here leaves Refresh as it is, so a pass that is due is tried again on the next
  // frame.
  if (view.y == 0 || (VerticalGrow && view.x == 0)) return;
  // Must come first: it raises Columns to at least 1, which the division below relies on, and sets
  // the cell size used from here on.
  CalculateCellSize();

  const std::vector<Object> children = ActiveChildren();
  // Rounds up, so a line that is partly filled counts whole: 7 children in 3 columns give (7 + 2)
  // / 3 = 3 lines.
  const size_t lines = (children.size() + Columns - 1) / Columns;
  const Axis axis = GrowingAxis();
  const float oldLength = Area().Size()[axis];
  Vec2 size = view;
  size[axis] = lines * cellSize[axis];
  PinTopLeft(Area(), size);
  // An unchanged length leaves the scroll position alone.
  if (size[axis] != oldLength) ClampTopAndBottom(animate, size[axis] > oldLength);

  // The index counts active children only, so the cells of inactive ones are closed up.
  for (int index = 0; const Object& child : children) {
    Rectangle& cell = *child->Get<Rectangle>();
    PinTopLeft(cell, cellSize);
    if (animate) KillTweens(child);
    Move(cell, GetGridPositionOfChild(index++), animate);
  }

  if (const auto scrollView = Owner().FindInParents<ScrollView>()) {
    scrollView->SetAxes(!VerticalGrow, VerticalGrow);
    scrollView->SetBarsAlwaysVisible(true);
  }
  Refresh = false;
}

void AnimatedGridLayout::CalculateCellSize() {
  Columns = std::max(Columns, 1);
  cellSize = Vec2(DesiredCellHeightOrWidth);
  cellSize[FixedAxis()] = ViewSize()[FixedAxis()] / Columns;
}

Vec2 AnimatedGridLayout::GetGridPositionOfChild(int elementId) const {
  const int across = std::max(Columns, 1);
  Vec2 cell{};
  cell[GrowingAxis()] = elementId / across;
  cell[FixedAxis()] = elementId % across;
  return cell * cellSize * Vec2(1, -1);
}

void AnimatedGridLayout::ClampTopAndBottom(bool animate, bool hasGrown) {
  const Axis axis = GrowingAxis();
  const float forward = VerticalGrow ? 1 : -1;
  const float view = ViewSize()[axis];
  const float size = Area().Size()[axis];
  // The length of content left from the start of the view onward. With vertical growth, a size of
  // 1200, a view of 800 and a position of 600, it is 600; that falls short of the view, so the
  // position becomes 1200 - 800 = 400. The position has the opposite sign when the list grows
  // sideways, hence `forward`.
  const float extent = size - forward * Area().AnchoredPosition()[axis];

  Vec2 position{};
  if (size > view && (extent < view || (hasGrown && extent > view))) position[axis] = forward * (size - view);
  Move(Area(), position, animate);
}

void AnimatedGridLayout::Move(Rectangle& area, Vec2 position, bool animate) const {
  if (animate) {
    MoveAnchoredTo(area.Owner(), position, AnimCollapseDuration).Ease(AnimCollapse);
  } else {
    area.SetAnchoredPosition(position);
  }
}

Vec2 AnimatedGridLayout::ViewSize() const { return Owner().Parent()->Get<Rectangle>()->Size(); }

std::vector<Handle<SceneObject>> AnimatedGridLayout::ActiveChildren() const {
  std::vector<Object> children = Owner().Children();
  std::erase_if(children, [](const Object& child) { return !child->IsActive(); });
  return children;
}

// The id counts all children, inactive ones included, unlike the element index that ApplyLayout
// passes to GetGridPositionOfChild.
Handle<SceneObject> AnimatedGridLayout::LIST_GetChild(int id) const {
  if (id >= 0 && id < Owner().ChildCount()) return Owner().ChildAt(id);
  if (Owner().ChildCount() == 0) {
    log::Error("AnimatedGridLayout has no children");
  } else {
    log::Error("AnimatedGridLayout Child ID {0} is out of range ", id);
  }
  return nullptr;
}

Handle<SceneObject> AnimatedGridLayout::LIST_CloneChild(int id) {
  const Object child = LIST_GetChild(id);
  return child ? child->Copy(Owner()) : nullptr;
}

void AnimatedGridLayout::LIST_HideAll() { TweenPresets::HideAllChildren(Owner()); }

Handle<SceneObject> AnimatedGridLayout::LIST_GetUnusedFromPool() {
  // Activating a child does not ask for a layout by itself, so it is asked for here.
  Refresh = true;
  for (const Object& child : Owner().Children()) {
    if (child->IsActive()) continue;
    child->SetActive(true);
    return child;
  }
  const Object copy = LIST_CloneChild(0);
  // Every child is active by now and the copy is the last, so its cell is the active count less
  // one. Placing it at once keeps the coming animated pass from moving it out of the first child's
  // cell.
  if (copy) Move(*copy->Get<Rectangle>(), GetGridPositionOfChild(LIST_ActiveChildCount() - 1), false);
  return copy;
}

void AnimatedGridLayout::LIST_Remove(int id, bool animate, float animDuration) {
  const Object child = LIST_GetChild(id);
  if (!child) return;
  if (!animate) return child->Destroy();
  // Slides the child out across the fixed axis, by the size of one cell beyond the start. The
  // tween ends 0.05 seconds before the child is destroyed: a duration of 0.5 gives a slide of
  // 0.45.
  MoveLocalTo(child, VerticalGrow ? Along::X : Along::Y, -cellSize[FixedAxis()], animDuration - 0.05f)
      .Ease(Ease::InBack);
  child->DestroyAfter(animDuration);
}

}  // namespace tilehaven::ui
