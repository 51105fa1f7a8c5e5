// Moves a content object within its parent, the viewport, by drag and wheel. The content glides on after a drag and
// springs back from beyond its ends. Whatever lies outside the scroll view's rectangle is cut off.
#pragma once

#include <optional>

#include "base/event.h"
#include "engine/input/pointer_handler.h"

namespace tilehaven::engine {

class ScrollView : public PointerHandler {
  DECLARE_CLASS(ScrollView, PointerHandler);

  // How far a notch of the wheel moves the content.
  static constexpr float WHEEL_STEP = 120;

  ScrollView() : ScrollView(VERTICAL) {}

  // The one that it was given, or else its first child.
  Handle<SceneObject> Content() const;
  void SetContent(Handle<SceneObject> value);

  bool Scrolls(Axis axis) const { return axis == HORIZONTAL ? horizontal : vertical; }
  void SetAxes(bool scrollHorizontally, bool scrollVertically);
  // Otherwise a bar is hidden while the content fits.
  void SetBarsAlwaysVisible(bool value) { barsAlwaysVisible = value; }
  bool Clips() const { return clip; }

  // (0, 0) shows the content's bottom left and (1, 1) its top right. Setting it stops any glide.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 value);
  void SetNormalizedPosition(Axis axis, float value);
  void StopMovement();

  bool Takes(const PointerEvent& event) const override;
  void OnPointer(const PointerEvent& event) override;

  // Raised with the normalised position, late in each frame in which it changed.
  Event<Vec2> onValueChanged;

 protected:
  explicit ScrollView(Axis direction) : horizontal(direction == HORIZONTAL), vertical(direction == VERTICAL) {}

  // The anchored positions of the content that show its bottom left and its top right.
  struct Range {
    Vec2 atStart{};
    Vec2 atEnd{};

    Vec2 Clamp(Vec2 position) const { return glm::clamp(position, atEnd, atStart); }
  };

  virtual void OnBeginDrag(const PointerEvent& event);
  virtual void OnDrag(const PointerEvent& event);
  virtual void OnEndDrag(const PointerEvent& event);
  virtual void OnWheel(Vec2 notches);
  // Each frame, before the content moves.
  virtual void BeforeMove() {}
  void OnDisable() override;

  // Null while there is no content, or it or its parent has no rectangle.
  Rectangle* ContentArea() const;
  // These three need a ContentArea.
  Rectangle& Viewport() const;
  Range ScrollRange() const;
  // How far the pointer has come since the press, in the viewport's units.
  Vec2 DragDistance(const PointerEvent& event) const;

  void GlideTo(Vec2 position);
  bool IsDragging() const { return dragging; }
  bool IsGliding() const { return glideTarget.has_value(); }
  Vec2 Velocity() const { return velocity; }

 private:
  void OnLateFrame() final;
  void Move(Rectangle& area, const Range& range, float seconds);
  void ShowBar(Axis axis, const Range& range, float normalized);
  Vec2 Normalize(const Range& range) const;

  Handle<SceneObject> content;
  bool horizontal;
  bool vertical;
  bool clip = true;
  Handle<SceneObject> horizontalBar;
  Handle<SceneObject> verticalBar;
  bool barsAlwaysVisible = false;

  bool dragging = false;
  Vec2 dragStart{};
  Vec2 lastPosition{};
  Vec2 velocity{};
  std::optional<Vec2> glideTarget;
  std::optional<Vec2> reported;
};

}  // namespace tilehaven::engine
