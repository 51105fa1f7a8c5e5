// A picture: a texture with a nine-slice border. Every PNG of the content loads as one, so it serves fields of type
// Shared<Sprite> and Shared<Texture> alike.
#pragma once

#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/texture.h"
#include "platform/bytes.h"

namespace tilehaven::engine {

class Sprite final : public Texture {
  DECLARE_CLASS(Sprite, Texture);

  explicit Sprite(Bitmap bitmap);
  // From a PNG or JPEG, of which only the header is read now. If the rest is broken, it draws as the placeholder.
  explicit Sprite(platform::SharedBytes encoded);
  // For downloads: decodes at once, and throws when the bytes are no picture or a huge one.
  static Shared<Sprite> Decode(std::string_view encoded);
  // A chequered square that stands for a picture that is missing.
  static Shared<Sprite> Placeholder();

  Bitmap Pixels() const;

  // Left, bottom, right and top, in pixels.
  Vec4 Border() const { return border; }
  void SetBorder(Vec4 value) { border = value; }
  bool HasBorder() const { return border != Vec4(0); }

 private:
  platform::SharedBytes encoded;
  Bitmap bitmap;
  Vec4 border{0};
};

}  // namespace tilehaven::engine
