// A picture in the world, centred in its object's xy plane and seen from both sides.
#pragma once

#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace tilehaven::engine {

class SpriteRenderer final : public Drawable {
  DECLARE_CLASS(SpriteRenderer, Drawable);

  const Shared<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(Shared<Sprite> value) { sprite = std::move(value); }
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  // In local units. Until one is set it is the sprite's own, by `pixelsPerUnit`.
  Vec2 Size() const;
  void SetSize(Vec2 value) { size = value; }

  void Draw(DrawList& list) override;

  // The point of the picture that lies at the object's origin.
  Vec2 pivot{0.5f};
  float pixelsPerUnit = 1;
  bool sliced = false;
  bool additive = false;
  // It shows only within the area that it would cover at its parent's origin, as a bar that slides out of its track.
  bool cropped = false;

 private:
  Shared<Sprite> sprite;
  Color color;
  std::optional<Vec2> size;
};

}  // namespace tilehaven::engine
