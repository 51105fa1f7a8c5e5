/*
 * Limits drawing to an area by pushing a mask or a clip on the draw list: a sprite goes before the
 * round shape, and a plain rectangle is what remains.
 */
#include "engine/canvas/mask.h"

#include "base/run_state.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace tilehaven::engine {
namespace {

struct Disc {
  static Bitmap MakeBitmap() {
    constexpr int SIDE = 256;
    constexpr float RADIUS = SIDE / 2.0f;
    constexpr float SOFT_EDGE = 2;
    Bitmap bitmap(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y) {
      for (int x = 0; x < SIDE; ++x) {
        // Measured from the pixel's centre, inwards from the rim. A depth of 0.5 gives an alpha of
        // 0.25, and a depth of 2 gives 1.
        const float depth = RADIUS - glm::distance(Vec2(x, y) + 0.5f, Vec2(RADIUS));
        bitmap.Row(y)[x] = Pixel::From(Color::White().WithAlpha(depth / SOFT_EDGE));
      }
    }
    return bitmap;
  }

  Shared<Sprite> sprite = MakeShared<Sprite>(MakeBitmap());
};

}  // namespace

DEFINE_CLASS(Mask, "Mask", FIELD(round), FIELD(sprite));

void Mask::Push(DrawList& list, const Rect& area) const {
  if (sprite) {
    list.PushMask(*sprite, area, sprite->HasBorder() ? 1 : 0);
  } else if (round) {
    list.PushMask(*PerRun<Disc>().sprite, area);
  } else {
    list.PushClip(area);
  }
}

}  // namespace tilehaven::engine
