// The area of an object on a canvas. Its anchors mark a box in the parent's rectangle, less the margin; its size is
// that box's plus its own size, and its pivot lies at the object's anchored position from the box's matching point.
// Sizes are worked out when asked for, so they are right on inactive and fresh objects too.
#pragma once

#include <array>
#include <optional>

#include "engine/canvas/placement.h"
#include "engine/scene/component.h"

namespace tilehaven::engine {

class Canvas;

// Indexes a Vec2.
enum Axis { HORIZONTAL, VERTICAL };
inline constexpr std::array<Axis, 2> BOTH_AXES{HORIZONTAL, VERTICAL};

class Rectangle final : public Anchor {
  DECLARE_CLASS(Rectangle, Anchor);

  // Quicker than Get<Rectangle>(). Null when the object has none.
  static Rectangle* Of(const SceneObject& object);

  Vec2 Size() const;
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }
  // Whatever the anchors are.
  void SetSize(Vec2 value);
  void SetSize(Axis axis, float value);
  // What it adds to the anchors' box: the whole size on an axis that does not stretch.
  Vec2 OwnSize() const { return size; }
  void SetOwnSize(Vec2 value);

  // Changing these keeps the anchored position and the own size, so the rectangle moves.
  const Anchors& GetAnchors() const { return anchor; }
  void SetAnchors(const Anchors& value);
  bool Stretches(Axis axis) const { return anchor.min[axis] != anchor.max[axis]; }
  Vec2 Pivot() const;
  void SetPivot(Vec2 value);
  const Insets& Margin() const { return margin; }
  void SetMargin(const Insets& value);

  Vec2 AnchoredPosition() const { return Vec2(Owner().AnchoredPosition()); }
  void SetAnchoredPosition(Vec2 value);
  // Pins it to the parent's top left corner on one axis, `offset` rightwards or downwards from there.
  void Place(Axis axis, float offset, float length);

  // In the object's own space, whose origin is the pivot.
  Rect LocalRect() const;
  // Bottom left, top left, top right, bottom right.
  std::array<Vec3, 4> WorldCorners() const;
  // The box around it in pixels, through its canvas's camera if there is one.
  Rect ScreenRect() const;
  Vec2 ScreenToLocal(Vec2 screenPoint) const;

  Vec2 AnchorPoint() const override;
  void OnFieldsChanged() override { NoteResize(); }
  // Tells the poses and layouts that depend on its size that they are out of date.
  void NoteResize();

 private:
  friend class Canvas;

  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;

  const Rectangle* ParentRectangle() const;
  Rect ParentArea() const;

  Anchors anchor;
  std::optional<Alignment> pivot;  // Follows the anchors until it is set.
  Vec2 size{0};
  Insets margin;
  Handle<Canvas> rootCanvas;  // Its object's, which then decides the size.
};

// A component that needs its object to have a rectangle.
class CanvasElement : public Component {
  DECLARE_CLASS(CanvasElement, Component);

  // Added when it is missing.
  Rectangle& Area() const;

 protected:
  // Overrides call this.
  void OnCreate() override { Area(); }
};

}  // namespace tilehaven::engine
