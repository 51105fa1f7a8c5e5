// Pictures on a canvas.
#pragma once

#include "base/enum_names.h"
#include "base/shared.h"
#include "engine/canvas/graphic.h"

namespace tilehaven::engine {

class Sprite;
class Texture;

enum class ImageMode {
  Sliced,  // Stretches all but the sprite's border, if it has one.
  Plain,
  Fit,    // As large as fits, keeping its aspect.
  Cover,  // As small as covers, keeping its aspect; the rest is cut off.
};
ENUM_NAMES(ImageMode, Sliced, Plain, Fit, Cover);

// Where a partly filled image starts. The two that turn start at the top.
enum class FillFrom { Left, Right, Bottom, Top, Clockwise, Anticlockwise };
ENUM_NAMES(FillFrom, Left, Right, Bottom, Top, Clockwise, Anticlockwise);

// Without a sprite it is a plain rectangle of its colour.
class Image final : public Graphic {
  DECLARE_CLASS(Image, Graphic);

  const Shared<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(Shared<Sprite> value);
  void SetMode(ImageMode value) { mode = value; }
  // Gives the rectangle the sprite's size. One without any size gets it when the image is created.
  void SetNativeSize();

  float FillAmount() const { return Clamp01(fill); }
  void SetFillAmount(float value) { fill = Clamp01(value); }
  void SetFillFrom(FillFrom value) { fillFrom = value; }

  float PreferredLength(Axis axis) override;
  void Draw(DrawList& list, const Rect& area, Color tint) override;

 private:
  void OnCreate() override;
  const Sprite* ShownSprite() const;

  Shared<Sprite> sprite;
  Shared<Sprite> disabledSprite;  // While the object's control is not interactable.
  ImageMode mode = ImageMode::Sliced;
  float borderScale = 1;
  float fill = 1;
  FillFrom fillFrom = FillFrom::Left;
  bool additive = false;
};

// Any texture, such as a camera's target. Without one it draws nothing.
class RawImage final : public Graphic {
  DECLARE_CLASS(RawImage, Graphic);

  const Shared<Texture>& GetTexture() const { return texture; }
  void SetTexture(Shared<Texture> value);
  // The part of the texture that it shows.
  const Rect& Uv() const { return uv; }
  void SetUv(const Rect& value) { uv = value; }

  float PreferredLength(Axis axis) override;
  void Draw(DrawList& list, const Rect& area, Color tint) override;

 private:
  Shared<Texture> texture;
  Rect uv{0, 0, 1, 1};
};

}  // namespace tilehaven::engine
