/*
 * Draws sprites and raw textures as quads, sliced quads or wedges. Image::Draw first fits the
 * shape or the texture part to the mode, then cuts the result down to the fill amount. Straight
 * fills do this with a clip, turning ones by building only the wedges they need.
 */
#include "engine/canvas/image.h"

#include <cmath>

#include "engine/canvas/controls/control.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace tilehaven::engine {
namespace {

Rect Centered(Vec2 center, Vec2 size) { return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}; }

// A quarter filled from the right of a width of 200 starts 150 further along and is 50 wide.
Rect FilledPart(Rect area, FillFrom from, float amount) {
  if (from == FillFrom::Right) area.x += area.width * (1 - amount);
  if (from == FillFrom::Top) area.y += area.height * (1 - amount);
  (from == FillFrom::Left || from == FillFrom::Right ? area.width : area.height) *= amount;
  return area;
}

// In eighths of a turn, so that no wedge goes round a corner of the rectangle.
void AddWedges(DrawList& list, const Paint& paint, const Rect& area, const Rect& uv, Color color, float turns) {
  // Takes a point in unit coordinates and places it in both the area and its texture part, so the
  // picture stays undistorted by the cut.
  const auto corner = [&](Vec2 point) {
    return Corner{{area.Min() + area.Size() * point, 0}, uv.Min() + uv.Size() * point, color};
  };
  const auto rim = [&](float eighths) {
    // The angle is counted from the top, clockwise for positive turns and the other way for
    // negative ones.
    const float angle = std::copysign(glm::radians(eighths * 45), turns);
    const Vec2 direction{std::sin(angle), std::cos(angle)};
    // Dividing by the larger component pushes the point out to the edge of the unit square: one
    // eighth clockwise lands on the corner (1, 1).
    return corner(0.5f + direction / (2 * std::max(std::abs(direction.x), std::abs(direction.y))));
  };
  const float end = std::abs(turns) * 8;
  // For 0.3 turns the end is 2.4, which makes three wedges: 0 to 1, 1 to 2 and 2 to 2.4.
  for (int wedge = 0; wedge < std::ceil(end); ++wedge) {
    const auto start = static_cast<float>(wedge);
    list.AddPolygon(paint, std::array{corner(Vec2(0.5f)), rim(start), rim(std::min(start + 1, end))});
  }
}

}  // namespace

DEFINE_CLASS(Image, "Image", FIELD(sprite), FIELD(disabledSprite), FIELD(mode), FIELD(borderScale), FIELD(fill),
             FIELD(fillFrom), FIELD(additive));
DEFINE_CLASS(RawImage, "RawImage", FIELD(texture), FIELD(uv));

void Image::SetSprite(Shared<Sprite> value) {
  sprite = std::move(value);
  NotePreferredSizeChanged();
}

void Image::SetNativeSize() {
  if (sprite) Area().SetSize(sprite->Size());
}

float Image::PreferredLength(Axis axis) { return sprite ? sprite->Size()[axis] : 0; }

void Image::OnCreate() {
  const Rectangle& area = Area();
  // A rectangle that stretches gets its length from its parent, so an own size of zero is no sign
  // there that a size is lacking.
  if (area.OwnSize() == Vec2(0) && !area.Stretches(HORIZONTAL) && !area.Stretches(VERTICAL)) SetNativeSize();
}

const Sprite* Image::ShownSprite() const {
  const Handle<Control> control = disabledSprite ? Get<Control>() : nullptr;
  return control && !control->IsInteractable() ? disabledSprite.Get() : sprite.Get();
}

void Image::Draw(DrawList& list, const Rect& area, Color tint) {
  const Color shade = GetColor() * tint;
  const float amount = FillAmount();
  if (shade.a <= 0 || amount == 0 || !(area.width > 0 && area.height > 0)) return;

  const Sprite* shown = ShownSprite();
  const Paint paint{.texture = shown, .additive = additive};
  Rect shape = area;
  Rect uv = DrawList::WHOLE_TEXTURE;
  if (shown) {
    // A sprite of 100 by 50 in an area of 200 by 200 has a zoom of (2, 4). Fit draws it at 200 by
    // 100; Cover shows the middle half of its width, a texture part of 0.5 by 1.
    const Vec2 zoom = area.Size() / shown->Size();
    if (mode == ImageMode::Fit) shape = Centered(area.Center(), shown->Size() * std::min(zoom.x, zoom.y));
    if (mode == ImageMode::Cover) uv = Centered(Vec2(0.5f), zoom / std::max(zoom.x, zoom.y));
  }

  const bool isPartial = amount < 1;
  if (isPartial && (fillFrom == FillFrom::Clockwise || fillFrom == FillFrom::Anticlockwise)) {
    // Wedges map the whole texture part evenly, so a sliced sprite's border is not kept apart
    // here.
    AddWedges(list, paint, shape, uv, shade, fillFrom == FillFrom::Clockwise ? amount : -amount);
    return;
  }
  // Clipping hides the rest without squeezing the picture. The clip must be popped again below.
  if (isPartial) list.PushClip(FilledPart(shape, fillFrom, amount));
  if (mode == ImageMode::Sliced && shown && shown->HasBorder()) {
    list.AddSliced(*shown, shape, shade, borderScale, additive);
  } else {
    list.AddQuad(paint, shape, shade, uv);
  }
  if (isPartial) list.PopClip();
}

void RawImage::SetTexture(Shared<Texture> value) {
  texture = std::move(value);
  NotePreferredSizeChanged();
}

float RawImage::PreferredLength(Axis axis) { return texture ? texture->Size()[axis] : 0; }

void RawImage::Draw(DrawList& list, const Rect& area, Color tint) {
  if (texture) list.AddQuad({.texture = texture.Get()}, area, GetColor() * tint, uv);
}

}  // namespace tilehaven::engine
