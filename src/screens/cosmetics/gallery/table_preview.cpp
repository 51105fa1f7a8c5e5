/*
 * Shows a live table inside a flat screen by letting a camera draw into a texture and giving that
 * texture to an image. Start stores the camera, the texture and the image that the later calls
 * depend on. Show and Hide then move the image between anchors, Follow keeps the table and the
 * crop right, and Release undoes the links. The static helpers keep no state and ask the screen or
 * the match objects instead.
 */
#include "screens/cosmetics/gallery/table_preview.h"

#include "engine/canvas/image.h"
#include "engine/canvas/rectangle.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "match/hud/match_animations.h"
#include "match/input/discard_tile_handler.h"
#include "match/skins/match_customizable_handler.h"

namespace tilehaven::screens {

using namespace engine;
using ui::Node;

// Works in world space: the table goes to the origin unrotated, and its local scale cancels what
// the parents impose. Under a parent scaled to 0.5 the local scale becomes 2.
void TablePreview::PinTable(const ui::ViewController& screen) {
  const Node table = screen.Owner().FindChild("[FX Custom Table]");
  if (!table) return;
  table->SetPosition(Vec3(0));
  table->SetRotation(NO_ROTATION);
  const Vec3 inherited = table->Parent() ? table->Parent()->WorldScale() : Vec3(1);
  // A parent that is flat on one axis cannot be cancelled; the old scale then stays, which avoids
  // a division by zero.
  if (inherited.x * inherited.y * inherited.z != 0) table->SetLocalScale(Vec3(1) / inherited);
}

// Either object may be absent, and an absent one counts as not playing.
bool TablePreview::HasAnimationsPlaying() {
  const auto overlays = match::MatchAnimations::Instance();
  const auto discards = match::DiscardTileHandler::Instance();
  return (overlays && overlays->IsPlayingPreviewAnimation()) || (discards && discards->PreviewAnimationPlaying());
}

void TablePreview::SetPreviewSkin(const Handle<match::MatchCustomizableHandler>& table, core::CustomizableType type,
                                  const std::string& name, int64_t level, bool autoplayAnimation) {
  if (!table) return;
  using enum core::CustomizableType;
  switch (type) {
    case WIN:
      return table->UpdateHuSkin(name, level, 0, autoplayAnimation);
    case EDGE:
      return table->UpdateTableEdgeSkin(name, level);
    case TOP:
      return table->UpdateTableMatSkin(name, level);
    case TILE_BACKING:
      return table->UpdateTileBacking(name, level);
    case DISCARD:
      return table->UpdateDiscard(name, level, 0, autoplayAnimation);
    case KONG:
      return table->UpdateKong(name, level, 0, autoplayAnimation);
    default:
      return;
  }
}

// Reads the state back from the button that Show switches off for the full screen, so no separate
// flag is kept. A template without the button counts as filled.
bool TablePreview::FillsScreen(const ui::ViewController& screen) {
  const Node hide = screen.Child("[Hide UI Btn]");
  return !hide || !hide->IsActive();
}

void TablePreview::Start(const ui::ViewController& screen) {
  const Node cameras = screen.Child("[Cameras]");
  Handle<Camera> main = Camera::Main();
  // Remembered for Release, which detaches a camera that came from outside "[Cameras]" but only
  // switches off one that belongs there.
  borrowed = main && !main->Owner().IsWithin(*cameras);
  if (!main) {
    main = cameras->FindInChildren<Camera>(Inactive::Include);
    if (!main) return;
    main->Owner().SetActive(true);
  }
  camera = main;
  SceneObject& holder = camera->Owner();
  holder.SetParent(cameras, Keep::Local);

  const float aspect = static_cast<float>(Display::Width()) / static_cast<float>(Display::Height());
  // A display of 1920 by 1080 gives 1.78 and takes the wide placement; 4 to 3 gives 1.33 and takes
  // the other, with a larger angle, nearer and looking down more steeply.
  const bool wide = aspect > WIDE_ASPECT;
  camera->fieldOfView = wide ? 15.5f : 23.7f;
  holder.SetLocalPosition(wide ? Vec3(0, 710, -988) : Vec3(0, 715, -786));
  holder.SetLocalEuler(wide ? Vec3(41, 0, 0) : Vec3(50, 0, 0));

  if (!renderTexture) renderTexture = MakeShared<RenderTexture>(Display::Width(), Display::Height());
  camera->target = renderTexture;
  if (const Handle<Renderer> renderer = Renderer::Current()) renderer->DrawTarget(camera);
  image = screen.Child("[Table Preview]");
  if (const auto raw = Node(image).Get<RawImage>()) raw->SetTexture(renderTexture);
}

void TablePreview::Show(const ui::ViewController& screen, bool fullScreen) const {
  MoveTo(screen, fullScreen ? "[Table Preview Full Screen]" : "[Table Preview Front]");
  if (const Node hide = screen.Child("[Hide UI Btn]")) hide.SetActive(!fullScreen);
}

void TablePreview::Hide(const ui::ViewController& screen) const {
  MoveTo(screen, "[Table Preview Back]");
  if (const Node hide = screen.Child("[Hide UI Btn]")) hide.SetActive(true);
}

void TablePreview::Follow(const ui::ViewController& screen) const {
  PinTable(screen);
  Fit();
}

void TablePreview::MoveTo(const ui::ViewController& screen, std::string_view anchor) const {
  const Node place = screen.Child(anchor);
  if (!image || !place) return;
  image->SetParent(place, Keep::Local);
  // The local values are kept under an anchor that may have another size, so the rectangle has to
  // be told.
  if (Rectangle* area = Rectangle::Of(*image)) area->NoteResize();
}

void TablePreview::Fit() const {
  if (!image || !renderTexture) return;
  const Rectangle* area = Rectangle::Of(*image);
  const auto raw = Node(image).Get<RawImage>();
  if (!area || !raw || area->Width() <= 0 || area->Height() <= 0) return;
  // Cover the area, cutting the texture's longer side around the table in its middle.
  const float shown = area->Width() / area->Height();
  const float made = renderTexture->Size().x / renderTexture->Size().y;
  // Over a texture of ratio 1.5, an area of ratio 2 keeps the full width and 0.75 of the height,
  // starting at 0.125. An area of ratio 1 keeps the full height and 0.667 of the width, starting
  // at 0.167.
  const Rect uv = shown > made ? Rect{0, 0.5f - made / shown / 2, 1, made / shown}
                               : Rect{0.5f - shown / made / 2, 0, shown / made, 1};
  if (raw->Uv() != uv) raw->SetUv(uv);
}

// Both users of the texture, the image and the camera, are unhooked here. As the handle is emptied
// too, a later Start makes a new texture at the display's size of that moment.
void TablePreview::Release() {
  if (image) {
    if (const auto raw = Node(image).Get<RawImage>()) raw->SetTexture(nullptr);
  }
  renderTexture = nullptr;
  if (!camera) return;
  camera->target = nullptr;
  if (borrowed) {
    camera->Owner().SetParent(nullptr);
  } else {
    camera->Owner().SetActive(false);
  }
  camera = nullptr;
}

}  // namespace tilehaven::screens
