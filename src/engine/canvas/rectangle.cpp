/*
 * Works out a rectangle's size and place from its anchors, margin, pivot and own size, each time
 * from the parent's current values. No result is stored, so a change has only to be announced: the
 * setters compare old and new and call NoteResize, which passes the news to poses, layouts and
 * stretching children. Layouts set their children through Place, which goes through the same
 * setters.
 */
#include "engine/canvas/rectangle.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout/layout.h"
#include "engine/scene/known_cast.h"

namespace tilehaven::engine {
namespace {

// For a canvas that has never been active, and so has neither added nor claimed its rectangle.
std::optional<Vec2> RootCanvasSize(const SceneObject& object) {
  const Handle<Canvas> canvas = FindComponent<Canvas>(object);
  return canvas && canvas->IsRoot() ? std::optional(canvas->LayoutSize()) : std::nullopt;
}

}  // namespace

DEFINE_CLASS(Rectangle, "Rectangle", FIELD(anchor), FIELD(pivot), FIELD(size), FIELD(margin));
DEFINE_CLASS(CanvasElement, "CanvasElement");

Rectangle* Rectangle::Of(const SceneObject& object) { return KnownCast<Rectangle>(object.GetAnchor()); }

const Rectangle* Rectangle::ParentRectangle() const {
  const SceneObject* parent = Owner().ParentObject();
  return parent ? Of(*parent) : nullptr;
}

Rect Rectangle::ParentArea() const {
  const SceneObject* parent = Owner().ParentObject();
  if (const Rectangle* area = ParentRectangle()) return margin.Shrink(area->LocalRect());
  const Vec2 whole = parent ? RootCanvasSize(*parent).value_or(Vec2(0)) : Vec2(0);
  // A canvas's area is centred on its origin. Without a parent rectangle or a root canvas the box
  // has no size before the margin.
  return margin.Shrink({-whole.x / 2, -whole.y / 2, whole.x, whole.y});
}

Vec2 Rectangle::Size() const {
  if (rootCanvas) return rootCanvas->LayoutSize();
  if (const std::optional<Vec2> whole = ParentRectangle() ? std::nullopt : RootCanvasSize(Owner())) return *whole;
  // Anchors from 0 to 1 in a parent 300 wide, with an own size of -20, give a width of 280.
  // SetSize solves the same sum for the own size.
  return anchor.min == anchor.max ? size : size + (anchor.max - anchor.min) * ParentArea().Size();
}

void Rectangle::SetSize(Vec2 value) { SetOwnSize(value - (anchor.max - anchor.min) * ParentArea().Size()); }

void Rectangle::SetSize(Axis axis, float value) {
  Vec2 own = size;
  own[axis] = value - (anchor.max - anchor.min)[axis] * ParentArea().Size()[axis];
  SetOwnSize(own);
}

void Rectangle::SetOwnSize(Vec2 value) {
  if (std::exchange(size, value) != value) NoteResize();
}

void Rectangle::SetAnchors(const Anchors& value) {
  // An unset pivot follows the anchors, so it is fixed at its present value before they change.
  pivot = Alignment{Pivot()};
  if (std::exchange(anchor, value) != value) NoteResize();
}

Vec2 Rectangle::Pivot() const {
  if (pivot) return pivot->point;
  return {Stretches(HORIZONTAL) ? 0.5f : anchor.min.x, Stretches(VERTICAL) ? 0.5f : anchor.min.y};
}

void Rectangle::SetPivot(Vec2 value) {
  // Compares the pivots in effect, so setting the one that the anchors already give announces
  // nothing.
  const Vec2 before = Pivot();
  pivot = Alignment{value};
  if (before != value) NoteResize();
}

void Rectangle::SetMargin(const Insets& value) {
  if (std::exchange(margin, value) != value) NoteResize();
}

void Rectangle::SetAnchoredPosition(Vec2 value) {
  if (value != AnchoredPosition()) Owner().SetAnchoredPosition({value, Owner().AnchoredPosition().z});
}

void Rectangle::Place(Axis axis, float offset, float length) {
  Anchors pinned = anchor;
  Insets kept = margin;
  Vec2 position = AnchoredPosition();
  if (axis == HORIZONTAL) {
    pinned.min.x = pinned.max.x = kept.left = kept.right = 0;
    position.x = offset + length * Pivot().x;
  } else {
    pinned.min.y = pinned.max.y = 1;
    kept.top = kept.bottom = 0;
    // The parent's y axis points up and the anchor is its top edge, so downwards is negative. An
    // offset of 10 and a length of 40 with the pivot at 0.5 give -30.
    position.y = -offset - length * (1 - Pivot().y);
  }
  Vec2 own = size;
  own[axis] = length;
  // The setters announce only real changes, so placing an item where it already is marks no
  // layout.
  SetAnchors(pinned);
  SetMargin(kept);
  SetOwnSize(own);
  SetAnchoredPosition(position);
}

Rect Rectangle::LocalRect() const {
  const Vec2 whole = Size();
  const Vec2 corner = -whole * Pivot();
  return {corner.x, corner.y, whole.x, whole.y};
}

std::array<Vec3, 4> Rectangle::WorldCorners() const {
  const Rect rect = LocalRect();
  const auto corner = [this](float x, float y) { return Owner().PointToWorld({x, y, 0}); };
  const Vec2 min = rect.Min();
  const Vec2 max = rect.Max();
  return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

Rect Rectangle::ScreenRect() const {
  const Handle<Canvas> root = Canvas::RootOf(Owner());
  Vec2 min(std::numeric_limits<float>::max());
  Vec2 max = -min;
  for (const Vec3& corner : WorldCorners()) {
    const Vec2 point = root ? root->WorldToScreen(corner) : Vec2(corner);
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Vec2 Rectangle::ScreenToLocal(Vec2 screenPoint) const {
  const Handle<Canvas> root = Canvas::RootOf(Owner());
  return root ? root->ScreenToLocal(Owner(), screenPoint).value_or(Vec2(0)) : Owner().PointToLocal({screenPoint, 0});
}

Vec2 Rectangle::AnchorPoint() const {
  const Rect area = ParentArea();
  // The pivot picks the point between the anchors: with anchors at 0 and 1 and a pivot of 0.5, it
  // is the middle of the parent's box.
  return area.Min() + area.Size() * glm::mix(anchor.min, anchor.max, Pivot());
}

void Rectangle::NoteResize() {
  SceneObject& object = Owner();
  object.InvalidatePose();
  if (!object.IsActiveInScene()) return;
  MarkLayoutDirty(object);
  for (int i = 0; i < object.ChildCount(); ++i) {
    Rectangle* child = Of(object.ChildAt(i));
    // A child that does not stretch keeps its size when the parent's changes, so the walk stops
    // there.
    if (child && child->anchor.min != child->anchor.max) child->NoteResize();
  }
}

void Rectangle::OnEnable() { MarkLayoutDirty(Owner()); }

void Rectangle::OnDisable() {
  // The siblings may have to close the gap. The parent is marked because this object is no longer
  // among the items its layout places.
  if (SceneObject* parent = Owner().ParentObject(); parent && FindComponent<Layout>(*parent)) MarkLayoutDirty(*parent);
}

void Rectangle::OnParentChanged() { MarkLayoutDirty(Owner()); }

Rectangle& CanvasElement::Area() const {
  Rectangle* area = Rectangle::Of(Owner());
  // Adding on demand means that callers get a rectangle even if the object was made without one.
  return area ? *area : *Owner().Add<Rectangle>();
}

}  // namespace tilehaven::engine
