/*
 * Keeps a queue of objects whose layout is out of date and rebuilds each from the top of its chain
 * of layouts. MarkLayoutDirty climbs to that top and queues it once. FlushLayout empties the queue
 * in rounds, while RebuildLayout does the same work at once for one subtree. Both end in
 * RebuildChain, which settles one axis after the other: sizes from the leaves up, then positions
 * from the top down.
 */
#include "engine/canvas/layout/layout.h"

#include <algorithm>

#include "base/run_state.h"
#include "engine/canvas/graphic.h"
#include "engine/scene/known_cast.h"

namespace tilehaven::engine {
namespace {

// Layouts that resize each other for ever go on in the next frame.
constexpr int MOST_ROUNDS = 16;

struct LayoutQueue {
  std::vector<Handle<SceneObject>> due;
  Handle<SceneObject> inProgress;
};

// A question asked of every object that a layout touches, so it makes no handle.
template <class T>
bool HasEnabled(const SceneObject& object) {
  for (int i = 0, count = object.ComponentCount(); i < count; ++i) {
    if (const T* match = KnownCast<T>(&object.ComponentAt(i))) return match->IsEnabled();
  }
  return false;
}

template <class T>
Handle<T> Enabled(const SceneObject& object) {
  const Handle<T> component = FindComponent<T>(object);
  return component && component->IsEnabled() ? component : nullptr;
}

// A disabled layout on the parent breaks the chain, so the object then counts as a top of its own.
bool IsPlacedByParent(const SceneObject& object) {
  const SceneObject* parent = object.ParentObject();
  return parent && HasEnabled<Layout>(*parent);
}

bool HasLayoutWork(const SceneObject& object) {
  return HasEnabled<Layout>(object) || HasEnabled<SizeToContent>(object);
}

template <class Visitor>
void ForEachActiveChild(const SceneObject& object, Visitor visit) {
  for (int i = 0; i < object.ChildCount(); ++i) {
    if (object.ChildAt(i).IsActive()) visit(object.ChildAt(i));
  }
}

// Children go first, because the object's content length is worked out from the sizes they have by
// then.
void FitUpwards(SceneObject& object, Axis axis) {
  if (HasEnabled<Layout>(object)) ForEachActiveChild(object, [axis](SceneObject& child) { FitUpwards(child, axis); });
  if (const Handle<SizeToContent> fitter = Enabled<SizeToContent>(object)) fitter->Fit(axis);
}

// The object goes first, because a child that grows or is filled gets its length here and then
// divides it among its own children.
void ArrangeDownwards(SceneObject& object, Axis axis) {
  const Handle<Layout> layout = Enabled<Layout>(object);
  if (!layout) return;
  layout->Arrange(axis);
  ForEachActiveChild(object, [axis](SceneObject& child) { ArrangeDownwards(child, axis); });
}

// The object and the unbroken chain of layouts below it. Widths come first, since text wraps.
void RebuildChain(SceneObject& top) {
  LayoutQueue& queue = PerRun<LayoutQueue>();
  // The outer value is put back at the end, so a rebuild started inside another leaves that one
  // marked as in progress.
  const Handle<SceneObject> outer = std::exchange(queue.inProgress, top);
  std::erase(queue.due, queue.inProgress);
  Guard("a layout", [&] {
    for (const Axis axis : BOTH_AXES) {
      FitUpwards(top, axis);
      ArrangeDownwards(top, axis);
    }
  });
  queue.inProgress = outer;
}

}  // namespace

void RebuildLayout(SceneObject& object) {
  // Below the object only the tops of chains are taken, since RebuildChain reaches the rest. The
  // object itself is taken even when its parent places it.
  object.Visit(Inactive::Skip, [&](SceneObject& below) {
    if (HasLayoutWork(below) && (&below == &object || !IsPlacedByParent(below))) RebuildChain(below);
  });
}

void FlushLayout() {
  LayoutQueue& queue = PerRun<LayoutQueue>();
  for (int round = 0; round < MOST_ROUNDS && !queue.due.empty(); ++round) {
    // The queue is emptied before the loop, so what is marked during a round waits for the next
    // one and does not change the list being walked.
    for (const Handle<SceneObject>& top : std::exchange(queue.due, {})) {
      if (top && top->IsActiveInScene()) RebuildChain(*top);
    }
  }
}

void MarkLayoutDirty(SceneObject& object) {
  if (!object.IsActiveInScene()) return;
  Handle<SceneObject> top = object;
  while (IsPlacedByParent(*top)) top = top->Parent();
  if (!HasLayoutWork(*top)) return;
  LayoutQueue& queue = PerRun<LayoutQueue>();
  // Arranging resizes children, which marks this same top again. Without the first test each
  // rebuild would ask for another.
  if (top != queue.inProgress && std::ranges::find(queue.due, top) == queue.due.end()) queue.due.push_back(top);
}

DEFINE_CLASS(LayoutComponent, "LayoutComponent");
DEFINE_CLASS(Layout, "Layout", FIELD(padding), FIELD(align));
DEFINE_CLASS(LayoutItem, "LayoutItem", FIELD(ignore), FIELD(grow));
DEFINE_CLASS(SizeToContent, "SizeToContent", FIELD(width), FIELD(height), FIELD(min), FIELD(max));

void Layout::SetPadding(const Insets& value) {
  padding = value;
  OnFieldsChanged();
}

void Layout::SetAlign(Alignment value) {
  align = value;
  OnFieldsChanged();
}

std::vector<Rectangle*> Layout::Items() const {
  std::vector<Rectangle*> items;
  ForEachActiveChild(Owner(), [&](SceneObject& child) {
    const Handle<LayoutItem> item = FindComponent<LayoutItem>(child);
    Rectangle* area = Rectangle::Of(child);
    if (area && !(item && item->IsIgnored())) items.push_back(area);
  });
  return items;
}

// With 10 of left padding, an inner width of 300, a block of 100 and align x 0.5, the start is 10
// + 200 * 0.5 = 110. Alignment counts y from the bottom but offsets run down from the top, hence 1
// - y.
float Layout::AlignedStart(Axis axis, float length) const {
  const float room = InnerLength(axis) - length;
  return axis == HORIZONTAL ? padding.left + room * align.point.x : padding.top + room * (1 - align.point.y);
}

void SizeToContent::SetAxes(bool fitWidth, bool fitHeight) {
  width = fitWidth;
  height = fitHeight;
  OnFieldsChanged();
}

void SizeToContent::Fit(Axis axis) {
  if (!(axis == HORIZONTAL ? width : height)) return;
  float length = 0;
  if (const Handle<Layout> layout = FindComponent<Layout>(Owner())) {
    // Its children stay where they are while it is off, and so does their frame.
    if (!layout->IsEnabled()) return;
    length = layout->ContentLength(axis);
  } else if (const Handle<Graphic> graphic = FindComponent<Graphic>(Owner())) {
    length = graphic->PreferredLength(axis);
  }
  // The minimum is applied last and so wins: a length of 100 with max 30 and min 50 becomes 50.
  if (max[axis] > 0) length = std::min(length, max[axis]);
  Area().SetSize(axis, std::max(length, min[axis]));
}

}  // namespace tilehaven::engine
