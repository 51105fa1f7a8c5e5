// Automatic layout. A Layout places its object's active children; SizeToContent sizes an object to its layout or its
// graphic. Both run only after a change, before first runs and before drawing. Disabling one keeps what it has set.
#pragma once

#include <vector>

#include "engine/canvas/rectangle.h"

namespace tilehaven::engine {

// Lays out the object and everything below it now, active in the scene or not.
void RebuildLayout(SceneObject& object);
// Does now whatever layout is due anywhere.
void FlushLayout();
// The object's size, or the size it would like, has changed.
void MarkLayoutDirty(SceneObject& object);

// What takes part in layout, and asks for a new one whenever it changes.
class LayoutComponent : public CanvasElement {
  DECLARE_CLASS(LayoutComponent, CanvasElement);

  void OnFieldsChanged() override { MarkLayoutDirty(Owner()); }

 protected:
  void OnEnable() override { MarkLayoutDirty(Owner()); }
};

class Layout : public LayoutComponent {
  DECLARE_CLASS(Layout, LayoutComponent);

  const Insets& Padding() const { return padding; }
  void SetPadding(const Insets& value);
  // Where the children stand as a block: (0, 1) is the top left.
  Alignment Align() const { return align; }
  void SetAlign(Alignment value);

  // The length that holds the children, with the padding. Widths are settled before heights are asked for.
  virtual float ContentLength(Axis axis) const = 0;
  virtual void Arrange(Axis axis) = 0;

 protected:
  explicit Layout(Vec2 alignment) : align{alignment} {}

  // The children that it places.
  std::vector<Rectangle*> Items() const;
  // How far from the left or top edge something of that length starts.
  float AlignedStart(Axis axis, float length) const;
  float InnerLength(Axis axis) const { return Area().Size()[axis] - padding.Total()[axis]; }

 private:
  void OnChildrenChanged() override { MarkLayoutDirty(Owner()); }

  Insets padding;
  Alignment align;
};

// How the parent's layout treats this object.
class LayoutItem final : public LayoutComponent {
  DECLARE_CLASS(LayoutItem, LayoutComponent);

  bool IsIgnored() const { return ignore && IsEnabled(); }
  // Above 0, it gets this share of the room that is left in a row or column, in place of its own length.
  float Grow() const { return IsEnabled() ? grow : 0; }

 private:
  bool ignore = false;
  float grow = 0;
};

class SizeToContent final : public LayoutComponent {
  DECLARE_CLASS(SizeToContent, LayoutComponent);

  void SetAxes(bool fitWidth, bool fitHeight);
  void Fit(Axis axis);

 private:
  bool width = false;
  bool height = false;
  Vec2 min{0};
  Vec2 max{0};  // 0 is no limit.
};

}  // namespace tilehaven::engine
