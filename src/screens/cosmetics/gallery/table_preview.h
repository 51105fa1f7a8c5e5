// The live table that the gallery and the preview show. The scene's main camera is borrowed and aimed at the screen's
// own table, and draws into a texture that "[Table Preview]" shows at one of its anchors. A scene without a camera of
// its own, such as the menu, lends the one that the template keeps under "[Cameras]".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/cosmetics/match_customizable_controller.h"
#include "engine/render/texture.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::engine {
class Camera;
}

namespace tilehaven::match {
class MatchCustomizableHandler;
}

namespace tilehaven::screens {

class TablePreview {
 public:
  // Width over height, above which the wide placement applies.
  static constexpr float WIDE_ASPECT = 1.62f;

  // Keeps the table where the camera looks, whatever the canvas does to the screen's object.
  static void PinTable(const ui::ViewController& screen);
  // While the table plays the effect of a piece, the info panels' buttons do nothing.
  static bool HasAnimationsPlaying();
  // Dresses the table in one piece; the other types change nothing.
  static void SetPreviewSkin(const Handle<match::MatchCustomizableHandler>& table, core::CustomizableType type,
                             const std::string& name, int64_t level, bool autoplayAnimation);
  // The screen's clicks on the table count only while it fills the screen.
  static bool FillsScreen(const ui::ViewController& screen);

  // Borrows, places and aims the camera; the texture is made on the first call only.
  void Start(const ui::ViewController& screen);
  // In front of the screen or over all of it, with "[Hide UI Btn]" there to reach the latter.
  void Show(const ui::ViewController& screen, bool fullScreen) const;
  // Behind the screen again.
  void Hide(const ui::ViewController& screen) const;
  // Pins the table and fits the texture to its anchor, each frame.
  void Follow(const ui::ViewController& screen) const;
  // Drops the texture and gives the camera back.
  void Release();

  Handle<engine::Camera> camera;
  Shared<engine::RenderTexture> renderTexture;

 private:
  // Under "[Table Preview Back]", "[Table Preview Front]" or "[Table Preview Full Screen]".
  void MoveTo(const ui::ViewController& screen, std::string_view anchor) const;
  // Crops the texture to the shape of the anchor, so that the table is not squeezed.
  void Fit() const;

  Handle<engine::SceneObject> image;
  bool borrowed = false;
};

}  // namespace tilehaven::screens
