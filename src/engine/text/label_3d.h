// Text in the world, flat in its object's x-y plane and read from the front. Its text, font and style are set through
// TextLabel; sizes are in world units.
#pragma once

#include "engine/render/drawable.h"
#include "engine/text/text_label.h"

namespace tilehaven::engine {

class Label3D final : public Drawable, public TextLabel {
  DECLARE_CLASS(Label3D, Drawable);

  SceneObject& Owner() const override { return Drawable::Owner(); }
  const Life& GetLife() const override { return Drawable::GetLife(); }
  Color GetColor() const override { return color; }
  void SetColor(Color value) override { color = value; }
  float Alpha() const { return color.a; }
  void SetAlpha(float value) { color.a = value; }

  void Draw(DrawList& list) override;
  Vec2 Box() const { return box; }

 private:
  Vec2 BoxSize() const override { return box; }

  Color color;
  // Centred on the object. A side of 0 sets no limit, and the text is aligned to the object's origin.
  Vec2 box{0};
};

}  // namespace tilehaven::engine
