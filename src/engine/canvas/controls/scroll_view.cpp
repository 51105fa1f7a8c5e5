/*
 * Turns drags and wheel notches into a position for the content, and settles that position once
 * per late frame. Pointer events only leave state behind: a drag places the content directly,
 * while the wheel sets a glide target. OnLateFrame then flushes the layout, works out the range,
 * lets Move coast or spring the content, updates the bars and reports a changed position.
 * Positions are anchored positions, and atStart is the larger end of the range, so scrolling
 * towards the top or right lowers them.
 */
#include "engine/canvas/controls/scroll_view.h"

#include <cmath>

#include "engine/canvas/layout/layout.h"
#include "engine/scene/frame_due.h"
#include "engine/scene/time.h"

namespace tilehaven::engine {
namespace {

// Rates of decay, per second.
constexpr float FRICTION = 2.5f;
// After 0.1 seconds a fling keeps about 78% of its speed within the range, exp(-0.25), but only
// about 5% beyond an end, exp(-3).
constexpr float FRICTION_BEYOND_END = 30;
constexpr float SPRING = 14;
constexpr float VELOCITY_MEMORY = 25;

// In layout units.
constexpr float RESTING_SPEED = 10;
constexpr float RESTING_DISTANCE = 0.5f;

constexpr float DRAG_GIVE = 0.5f;
constexpr float SHORTEST_BAR = 0.08f;

// Covers the same share of the way in the same time at any frame rate: after 0.05 seconds about
// half is left, exp(-0.7). The last half unit is skipped so that the result equals the target
// exactly, which Move tests for.
float Approach(float from, float to, float seconds) {
  const float left = (from - to) * std::exp(-SPRING * seconds);
  return std::abs(left) < RESTING_DISTANCE ? to : to + left;
}

// The further it is pulled past an end, the less it follows.
float Resist(float pull, float viewLength) {
  // A pull of 200 in a view of 400 gives 100 / 1.25 = 80. The result keeps the sign of the pull
  // and stays below the view's length.
  return viewLength > 0 ? pull * DRAG_GIVE / (1 + std::abs(pull) * DRAG_GIVE / viewLength) : 0;
}

}  // namespace

DEFINE_CLASS(ScrollView, "ScrollView", FIELD(content), FIELD(horizontal), FIELD(vertical), FIELD(clip),
             FIELD(horizontalBar), FIELD(verticalBar), FIELD(barsAlwaysVisible));

Handle<SceneObject> ScrollView::Content() const {
  return content || Owner().ChildCount() == 0 ? content : Owner().ChildAt(0);
}

void ScrollView::SetContent(Handle<SceneObject> value) {
  content = std::move(value);
  dragging = false;
  // With nothing reported, the next late frame puts the content straight into its range and raises
  // onValueChanged even if the position is the same as before.
  reported.reset();
  StopMovement();
}

void ScrollView::SetAxes(bool scrollHorizontally, bool scrollVertically) {
  horizontal = scrollHorizontally;
  vertical = scrollVertically;
}

Rectangle* ScrollView::ContentArea() const {
  const Handle<SceneObject> object = Content();
  return object && object->Parent() && Rectangle::Of(*object->Parent()) ? Rectangle::Of(*object) : nullptr;
}

Rectangle& ScrollView::Viewport() const { return *Rectangle::Of(*Content()->Parent()); }

// Content of 1000 in a view of 400 overflows by 600, so atEnd lies 600 below atStart. Content of
// 300 has an overflow of -100: both ends coincide, and the spare 100 is shared out by the pivot.
ScrollView::Range ScrollView::ScrollRange() const {
  const Rectangle& area = *ContentArea();
  const Rect view = Viewport().LocalRect();
  const Vec2 size = area.Size() * Vec2(area.Owner().LocalScale());
  const Vec2 overflow = size - view.Size();
  // Content that is smaller than the view lies where its pivot says.
  const Vec2 corner = view.Min() + glm::max(-overflow, 0.0f) * area.Pivot();
  // Goes from the content's lower corner to its pivot, then makes that relative to the anchor
  // point, as anchored positions are.
  const Vec2 atStart = corner + size * area.Pivot() - area.AnchorPoint();
  return {atStart, atStart - glm::max(overflow, 0.0f)};
}

Vec2 ScrollView::Normalize(const Range& range) const {
  const Vec2 travelled = range.atStart - ContentArea()->AnchoredPosition();
  const Vec2 length = range.atStart - range.atEnd;
  // An axis without travel counts as being at the left or at the top. The result is not clamped,
  // so it leaves 0 to 1 while the content is pulled beyond an end.
  return {length.x > 0 ? travelled.x / length.x : 0, length.y > 0 ? travelled.y / length.y : 1};
}

Vec2 ScrollView::NormalizedPosition() const { return ContentArea() ? Normalize(ScrollRange()) : Vec2(0, 1); }

void ScrollView::SetNormalizedPosition(Vec2 value) {
  for (const Axis axis : BOTH_AXES) {
    if (Scrolls(axis)) SetNormalizedPosition(axis, value[axis]);
  }
}

void ScrollView::SetNormalizedPosition(Axis axis, float value) {
  // Pending layout comes first, since the range depends on the sizes of content and view.
  FlushLayout();
  StopMovement();
  Rectangle* area = ContentArea();
  if (!area) return;
  const Range range = ScrollRange();
  Vec2 position = area->AnchoredPosition();
  // With a range from 0 to -600, a value of 0.25 gives -150.
  position[axis] = Lerp(range.atStart[axis], range.atEnd[axis], Clamp01(value));
  area->SetAnchoredPosition(position);
}

void ScrollView::StopMovement() {
  velocity = {};
  glideTarget.reset();
}

void ScrollView::GlideTo(Vec2 position) {
  velocity = {};
  glideTarget = position;
  FrameDue::Now();
}

bool ScrollView::Takes(const PointerEvent& event) const {
  if (event.IsPress() || !ContentArea()) return false;
  if (event.type != PointerEventType::BeginDrag) return true;
  // A drag across its direction is for a view further out.
  const Vec2 distance = glm::abs(event.position - event.pressPosition);
  // A movement of (30, 12) needs horizontal scrolling; an exact diagonal counts as vertical.
  return Scrolls(distance.x > distance.y ? HORIZONTAL : VERTICAL);
}

void ScrollView::OnPointer(const PointerEvent& event) {
  if (event.type == PointerEventType::BeginDrag) {
    OnBeginDrag(event);
  } else if (!dragging) {
    // The wheel is ignored during a drag. Once SetContent or OnDisable has ended a drag, its
    // remaining events find dragging false and do nothing.
    if (event.IsWheel()) OnWheel(event.wheel);
  } else if (event.type == PointerEventType::Drag) {
    OnDrag(event);
  } else if (event.type == PointerEventType::EndDrag) {
    OnEndDrag(event);
  }
}

Vec2 ScrollView::DragDistance(const PointerEvent& event) const {
  return Viewport().ScreenToLocal(event.position) - Viewport().ScreenToLocal(event.pressPosition);
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  StopMovement();
  dragging = true;
  // Setting lastPosition too keeps the first velocity sample from measuring a jump from an older
  // position.
  dragStart = lastPosition = ContentArea()->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  // Measured from the start of the drag rather than added up per event, so the resistance is
  // undone as the pointer comes back.
  const Vec2 wanted = dragStart + DragDistance(event);
  const Vec2 allowed = ScrollRange().Clamp(wanted);
  Vec2 position = ContentArea()->AnchoredPosition();
  for (const Axis axis : BOTH_AXES) {
    if (Scrolls(axis)) position[axis] = allowed[axis] + Resist(wanted[axis] - allowed[axis], Viewport().Size()[axis]);
  }
  ContentArea()->SetAnchoredPosition(position);
}

void ScrollView::OnEndDrag(const PointerEvent&) { dragging = false; }

void ScrollView::OnWheel(Vec2 notches) {
  // Most wheels turn one way only, which then has to serve a sideways list.
  const Vec2 step = vertical ? -notches : Vec2(notches.y - notches.x, 0);
  // Builds on a glide that is still under way, so two quick notches travel 240 units rather than
  // restarting from wherever the content is.
  GlideTo(ScrollRange().Clamp(glideTarget.value_or(ContentArea()->AnchoredPosition()) + step * WHEEL_STEP));
}

void ScrollView::OnDisable() {
  dragging = false;
  StopMovement();
}

void ScrollView::OnLateFrame() {
  FlushLayout();
  BeforeMove();
  Rectangle* area = ContentArea();
  if (!area) return;
  const Range range = ScrollRange();
  // Unscaled time keeps scrolling independent of the game's time scale.
  Move(*area, range, Time::UnscaledDelta());

  const Vec2 normalized = Normalize(range);
  for (const Axis axis : BOTH_AXES) ShowBar(axis, range, normalized[axis]);
  if (std::exchange(reported, normalized) != normalized) onValueChanged.Raise(normalized);
}

// While dragging, only measures velocity, because OnDrag has already placed the content. Otherwise
// applies velocity, then friction, then the spring, on the axes that scroll.
void ScrollView::Move(Rectangle& area, const Range& range, float seconds) {
  Vec2 position = area.AnchoredPosition();
  if (dragging) {
    if (seconds > 0) {
      // A running average: at 0.02 seconds per frame the old velocity keeps a weight of about
      // 0.61. Holding still before letting go therefore fades the fling. A zero delta is left out,
      // as it would divide by zero.
      velocity = Lerp((position - lastPosition) / seconds, velocity, std::exp(-VELOCITY_MEMORY * seconds));
    }
    lastPosition = position;
    return;
  }

  bool hasArrived = true;
  for (const Axis axis : BOTH_AXES) {
    if (!Scrolls(axis)) continue;
    position[axis] += velocity[axis] * seconds;
    // Without a glide target this is the position itself within the range, so the content coasts
    // under the weaker friction. Beyond an end it is that end, and the spring pulls back.
    const float rest = range.Clamp(glideTarget.value_or(position))[axis];
    velocity[axis] *= std::exp(-(rest == position[axis] ? FRICTION : FRICTION_BEYOND_END) * seconds);
    if (std::abs(velocity[axis]) < RESTING_SPEED) velocity[axis] = 0;
    // New content is not seen sliding into its range.
    position[axis] = reported ? Approach(position[axis], rest, seconds) : rest;
    hasArrived = hasArrived && position[axis] == rest;
  }
  if (hasArrived) glideTarget.reset();
  // A glide or a fling moves at every frame.
  if (!hasArrived || velocity != Vec2(0)) FrameDue::Now();
  area.SetAnchoredPosition(position);
}

void ScrollView::ShowBar(Axis axis, const Range& range, float normalized) {
  const Handle<SceneObject>& bar = axis == HORIZONTAL ? horizontalBar : verticalBar;
  if (!bar) return;
  const float overflow = (range.atStart - range.atEnd)[axis];
  bar->SetActive(Scrolls(axis) && (barsAlwaysVisible || overflow > RESTING_DISTANCE));
  if (bar->ChildCount() == 0) return;

  const float view = Viewport().Size()[axis];
  // A view of 400 with 600 of overflow gives a thumb of 0.4; at a normalised 0.5 its anchors run
  // from 0.3 to 0.7.
  const float share = overflow > 0 ? std::max(SHORTEST_BAR, view / (view + overflow)) : 1;
  Anchors anchors = Anchors::Stretch();
  anchors.min[axis] = Clamp01(normalized) * (1 - share);
  anchors.max[axis] = anchors.min[axis] + share;
  Rectangle& thumb = *bar->ChildAt(0).GetOrAdd<Rectangle>();
  thumb.SetAnchors(anchors);
  thumb.SetOwnSize({0, 0});
}

}  // namespace tilehaven::engine
