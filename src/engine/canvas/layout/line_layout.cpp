/*
 * Places items one after another along the layout's direction and aligns or fills them across it.
 * ContentLength measures what the items need, and ArrangeAlong uses the same sum to find the room
 * left for items that grow.
 */
#include "engine/canvas/layout/line_layout.h"

#include <algorithm>

namespace tilehaven::engine {
namespace {

float GrowOf(const Rectangle& item) {
  const Handle<LayoutItem> settings = item.Get<LayoutItem>();
  return settings ? std::max(settings->Grow(), 0.0f) : 0;
}

}  // namespace

DEFINE_CLASS(LineLayout, "LineLayout", FIELD(spacing), FIELD(fill), FIELD(reverse));
DEFINE_CLASS(RowLayout, "RowLayout");
DEFINE_CLASS(ColumnLayout, "ColumnLayout");

void LineLayout::SetSpacing(float value) {
  spacing = value;
  OnFieldsChanged();
}

float LineLayout::ContentLength(Axis axis) const {
  const std::vector<Rectangle*> items = Items();
  float length = 0;
  for (const Rectangle* item : items) {
    if (axis != direction) {
      // The size of a stretching item comes from this very rectangle, so it cannot help to decide
      // it.
      if (!item->Stretches(axis)) length = std::max(length, item->Size()[axis]);
      continue;
    }
    if (item != items.front()) length += spacing;
    // A growing item counts as 0 here, though the spacing beside it still counts.
    if (GrowOf(*item) == 0) length += item->Size()[axis];
  }
  return length + Padding().Total()[axis];
}

void LineLayout::Arrange(Axis axis) { axis == direction ? ArrangeAlong() : ArrangeAcross(axis); }

void LineLayout::ArrangeAlong() {
  std::vector<Rectangle*> items = Items();
  if (reverse) std::ranges::reverse(items);
  float shares = 0;
  for (const Rectangle* item : items) shares += GrowOf(*item);
  const float taken = ContentLength(direction) - Padding().Total()[direction];
  // Never negative: when the items overflow, growing ones get 0. With 90 to spare and shares of 1
  // and 2, they get 30 and 60.
  const float spare = shares > 0 ? std::max(InnerLength(direction) - taken, 0.0f) : 0;

  float offset = AlignedStart(direction, taken + spare);
  for (Rectangle* item : items) {
    const float grow = GrowOf(*item);
    const float length = grow > 0 ? spare * grow / shares : item->Size()[direction];
    item->Place(direction, offset, length);
    offset += length + spacing;
  }
}

void LineLayout::ArrangeAcross(Axis axis) {
  for (Rectangle* item : Items()) {
    // Placing would pin its anchors and end the stretching.
    if (item->Stretches(axis) && !fill) continue;
    const float length = fill ? InnerLength(axis) : item->Size()[axis];
    item->Place(axis, AlignedStart(axis, length), length);
  }
}

}  // namespace tilehaven::engine
