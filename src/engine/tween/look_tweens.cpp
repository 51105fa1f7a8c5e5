/*
 * Hands TweenProperty a way to read a component's present value and a way to write it, with the
 * end value and the seconds, and returns the tween it makes. The functions differ only in the
 * getter and setter they pick; they set no ease, delay or loops.
 */
#include "engine/tween/look_tweens.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/render/mesh_renderer.h"

namespace tilehaven::engine {

Tween ColorTo(Handle<MeshRenderer> mesh, Color color, float seconds) {
  // The colour is a plain field with no setter to name, so a lambda writes it, while the member
  // pointer is enough to read it.
  const auto paint = [](MeshRenderer& it, Color value) { it.color = value; };
  return TweenProperty(mesh, &MeshRenderer::color, paint, color, seconds);
}

Tween FadeTo(Handle<CanvasGroup> group, float alpha, float seconds) {
  return TweenProperty(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, seconds);
}

Tween FillTo(Handle<Image> image, float amount, float seconds) {
  return TweenProperty(image, &Image::FillAmount, &Image::SetFillAmount, amount, seconds);
}

Tween ResizeTo(Handle<Rectangle> rectangle, Vec2 size, float seconds) {
  return TweenProperty(rectangle, &Rectangle::OwnSize, &Rectangle::SetOwnSize, size, seconds);
}

Tween SlideTo(Handle<Slider> slider, float value, float seconds) {
  return TweenProperty(slider, &Slider::Value, &Slider::SetValue, value, seconds);
}

Tween ScrollTo(Handle<ScrollView> view, Vec2 normalizedPosition, float seconds) {
  const auto scroll = [](ScrollView& it, Vec2 value) { it.SetNormalizedPosition(value); };
  return TweenProperty(view, &ScrollView::NormalizedPosition, scroll, normalizedPosition, seconds);
}

}  // namespace tilehaven::engine
