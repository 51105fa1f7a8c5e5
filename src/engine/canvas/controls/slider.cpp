/*
 * Converts between a value in a range and the anchors of the fill and knob. Pointer input, range
 * changes and field changes all go through SetValue, which clamps, updates the visuals and then
 * tells the listeners.
 */
#include "engine/canvas/controls/slider.h"

namespace tilehaven::engine {

DEFINE_CLASS(Slider, "Slider", FIELD(value), FIELD(min), FIELD(max), FIELD(fill), FIELD(knob));

void Slider::SetValue(float newValue) {
  // A maximum below the minimum collapses the range to the minimum: with 5 and 2, a value of 8
  // becomes 5.
  const float clamped = newValue > min ? std::min(newValue, std::max(min, max)) : min;
  const bool changed = std::exchange(value, clamped) != clamped;
  // Runs even if the value is unchanged, since a new range moves the share.
  ShowValue();
  if (changed) onValueChanged.Raise(clamped);
}

float Slider::NormalizedValue() const { return max > min ? Clamp01((value - min) / (max - min)) : 0; }

void Slider::SetMinValue(float newMin) {
  min = newMin;
  SetValue(value);
}

void Slider::SetMaxValue(float newMax) {
  max = newMax;
  SetValue(value);
}

// A progress bar leaves the pointer to the row or list that holds it.
bool Slider::Takes(const PointerEvent& event) const { return !event.IsWheel() && IsInteractable(); }

void Slider::OnCreate() {
  Base::OnCreate();
  SetValue(value);
}

void Slider::OnInput(const PointerEvent& event) {
  if (event.type != PointerEventType::Down && event.type != PointerEventType::Drag) return;
  const Handle<SceneObject> moving = knob ? knob : fill;
  const Rectangle* track = moving && moving->Parent() ? Rectangle::Of(*moving->Parent()) : nullptr;
  // The track is the parent of the knob, or of the fill if there is no knob, less the moving
  // part's margins.
  const Rect span = track ? moving->GetOrAdd<Rectangle>()->Margin().Shrink(track->LocalRect()) : Area().LocalRect();
  const float x = (track ? *track : Area()).ScreenToLocal(event.position).x;
  // With a span from 10 that is 200 wide, a pointer at 60 gives 0.25, which is 2 in a range of 0
  // to 8.
  SetValue(Lerp(min, max, Clamp01((x - span.x) / span.width)));
}

void Slider::ShowValue() {
  const float share = NormalizedValue();
  if (fill) {
    Rectangle& area = *fill->GetOrAdd<Rectangle>();
    area.SetAnchors({{0, 0}, {share, 1}});
    area.SetOwnSize({0, 0});
  }
  if (knob) knob->GetOrAdd<Rectangle>()->SetAnchors(Anchors::At({share, 0.5f}));
}

}  // namespace tilehaven::engine
