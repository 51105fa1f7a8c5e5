/*
 * Holds a picture either decoded or as encoded bytes, and hands out its pixels on demand. A broken
 * picture is logged and replaced by chequers of its measured size, so whoever lays it out need not
 * know.
 */
#include "engine/render/sprite.h"

#include "base/log.h"
#include "base/run_state.h"

namespace tilehaven::engine {
namespace {

Bitmap Chequers(int width, int height) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Four squares to each side: at a width of 64 each is 16 wide, so x = 16 in the top row is
      // dark.
      const bool odd = (x * 4 / width + y * 4 / height) % 2 != 0;
      bitmap.Row(y)[x] = odd ? Pixel{40, 40, 40, 255} : Pixel{255, 0, 255, 255};
    }
  }
  return bitmap;
}

struct SharedPlaceholder {
  Shared<Sprite> sprite = MakeShared<Sprite>(Chequers(64, 64));
};

}  // namespace

DEFINE_CLASS(Sprite, "Sprite", FIELD(border));

Sprite::Sprite(Bitmap bitmap) : Texture(bitmap.Width(), bitmap.Height()), bitmap(std::move(bitmap)) {}

// The base is built before the members, so the bytes are measured before they are moved away.
Sprite::Sprite(platform::SharedBytes encoded)
    : Texture(Bitmap::Measure(encoded.View()).width, Bitmap::Measure(encoded.View()).height),
      encoded(std::move(encoded)) {}

Shared<Sprite> Sprite::Decode(std::string_view encoded) { return MakeShared<Sprite>(Bitmap::Decode(encoded)); }

Shared<Sprite> Sprite::Placeholder() { return PerRun<SharedPlaceholder>().sprite; }

Bitmap Sprite::Pixels() const {
  // Decoded bytes are not kept, so each call for an encoded sprite decodes it again.
  if (!bitmap.Pixels().empty()) return bitmap;
  try {
    return Bitmap::Decode(encoded.View());
  } catch (const FormatError& error) {
    log::Warning("The picture {0} is broken: {1}", Name(), error.what());
    return Chequers(Width(), Height());
  }
}

}  // namespace tilehaven::engine
