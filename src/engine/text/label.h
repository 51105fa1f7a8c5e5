// Text on a canvas. Its text, font and style are set through TextLabel.
#pragma once

#include <optional>

#include "engine/canvas/graphic.h"
#include "engine/text/text_cursor.h"
#include "engine/text/text_label.h"

namespace tilehaven::engine {

class Label final : public Graphic, public TextLabel {
  DECLARE_CLASS(Label, Graphic);

  // Clicks pass through a text unless it asks for them.
  Label() { SetHitTarget(false); }

  SceneObject& Owner() const override { return Graphic::Owner(); }
  const Life& GetLife() const override { return Graphic::GetLife(); }
  Color GetColor() const override { return Graphic::GetColor(); }
  void SetColor(Color value) override { Graphic::SetColor(value); }

  float PreferredLength(Axis axis) override;
  void Draw(DrawList& list, const Rect& area, Color tint) override;

  // An input field puts one here. The text is then cut off at the rectangle and scrolled.
  std::optional<TextCursor> cursor;

 private:
  Vec2 BoxSize() const override { return Area().Size(); }
  void OnTextChanged() override { NotePreferredSizeChanged(); }
};

}  // namespace tilehaven::engine
