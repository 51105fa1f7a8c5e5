// The base of whatever a canvas draws: images and labels.
#pragma once

#include "engine/canvas/rectangle.h"

namespace tilehaven::engine {

class DrawList;

class Graphic : public CanvasElement {
  DECLARE_CLASS(Graphic, CanvasElement);

  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  // The alpha of its colour.
  float Alpha() const { return color.a; }
  void SetAlpha(float value) { color.a = value; }

  // A second alpha, which multiplies the colour's and leaves it as it is. Setting it ends a cross-fade.
  float RendererAlpha() const;
  void SetRendererAlpha(float value) { CrossFadeAlpha(value, 0); }
  // Takes the renderer alpha evenly from where it is to the target.
  void CrossFadeAlpha(float target, float seconds, bool ignoreTimeScale = false);

  // Whether its rectangle stops the pointer.
  bool IsHitTarget() const { return hit; }
  void SetHitTarget(bool value) { hit = value; }

  // The length that shows all of it. Its rectangle has its final width by the time the height is asked for.
  virtual float PreferredLength(Axis axis) = 0;
  // Adds its shapes in its object's own space, where it fills `area`. Every colour, its own included, is to be
  // multiplied by `tint`, which holds the renderer alpha, the groups' alpha and the look of the controls above it.
  virtual void Draw(DrawList& list, const Rect& area, Color tint) = 0;

  // Overrides call this.
  void OnFieldsChanged() override { NotePreferredSizeChanged(); }

 protected:
  void NotePreferredSizeChanged();

 private:
  struct Fade {
    float from = 1;
    float to = 1;
    float seconds = 0;
    double start = 0;
    bool unscaled = false;
  };

  Color color;
  bool hit = true;
  Fade fade;
};

}  // namespace tilehaven::engine
