// Tweens of how things look. Their target is the component; each throws for an empty one.
#pragma once

#include <concepts>

#include "engine/tween/value_tweens.h"

namespace tilehaven::engine {

class CanvasGroup;
class Image;
class MeshRenderer;
class Rectangle;
class ScrollView;
class Slider;

// Images, labels of both kinds and sprite renderers.
template <class T>
concept Colored = requires(T& component) { component.SetColor(component.GetColor()); };

template <Colored T>
Tween ColorTo(Handle<T> component, Color color, float seconds) {
  return TweenProperty(component, &T::GetColor, &T::SetColor, color, seconds);
}
Tween ColorTo(Handle<MeshRenderer> mesh, Color color, float seconds);

// Only the alpha of its colour.
template <Colored T>
Tween FadeTo(Handle<T> component, float alpha, float seconds) {
  return TweenProperty(
      component, [](const T& it) { return it.GetColor().a; },
      [](T& it, float value) { it.SetColor(it.GetColor().WithAlpha(value)); }, alpha, seconds);
}
Tween FadeTo(Handle<CanvasGroup> group, float alpha, float seconds);

Tween FillTo(Handle<Image> image, float amount, float seconds);
// Its own size.
Tween ResizeTo(Handle<Rectangle> rectangle, Vec2 size, float seconds);
Tween SlideTo(Handle<Slider> slider, float value, float seconds);
Tween ScrollTo(Handle<ScrollView> view, Vec2 normalizedPosition, float seconds);

}  // namespace tilehaven::engine
