/*
 * Resolves a frame type and level through the frame map into sprite names and puts them on up to
 * four layers. SetFrame stores the request and tries to draw it at once; while the map is missing,
 * the request stays in awaitedFrame and the frame hook tries again.
 */
#include "views/badge/player_frame_backing.h"

#include "core/cosmetics/player_frame_backing_map.h"
#include "engine/render/sprite_renderer.h"
#include "ui/scene_object_extensions.h"

namespace tilehaven::views {

using namespace engine;
using FrameMap = core::PlayerFrameBackingMap;

namespace {

void DrawLayer(const ui::Node& layer, const std::string& spriteName, bool fromAtlas) {
  if (!layer) return;
  // An empty name hides the layer, so parts of an earlier, richer frame do not stay visible.
  layer.SetActive(!spriteName.empty());
  if (spriteName.empty()) return;
  if (fromAtlas) {
    layer.SetSpriteFromSpriteAtlas(FrameMap::AtlasName(), spriteName);
  } else {
    layer.SetImageFromSpriteLibrary(FrameMap::SpriteLibraryName(), spriteName);
  }
}

// Sprite renderers and images take their colour through different calls.
void Tint(const ui::Node& layer, Color color) {
  if (layer.Get<SpriteRenderer>()) {
    layer.SetSpriteColor(color);
  } else if (layer) {
    layer.SetColor(color);
  }
}

}  // namespace

DEFINE_CLASS(PlayerFrameBacking, "PlayerFrameBacking", FIELD(baseFrame), FIELD(greyFrame), FIELD(patternFrame),
             FIELD(gemFrame));

void PlayerFrameBacking::SetFrame(std::string frameType, int32_t level) {
  awaitedFrame = std::move(frameType);
  displayedLevel = level;
  FrameMap::Create();
  DrawAwaitedFrame();
  if (awaitedFrame) WakeHook(FRAME);
}

void PlayerFrameBacking::DrawAwaitedFrame() {
  if (!awaitedFrame || !FrameMap::Current()) return;
  // Emptying the request marks it as drawn, which lets OnFrame rest its hook.
  const std::string frameType = *std::exchange(awaitedFrame, std::nullopt);
  const core::PlayerFrameBackingMapInfo info = FrameMap::GetPlayerFrameBackingMapInfo(frameType, displayedLevel);
  displayedLevel = info.level;

  DrawLayer(baseFrame, info.baseFrame, info.isMultiLayer);
  DrawLayer(greyFrame, info.greyFrame, info.isMultiLayer);
  DrawLayer(patternFrame, info.patternFrame, info.isMultiLayer);
  DrawLayer(gemFrame, info.gemFrame, info.isMultiLayer);
  // White removes the tint that an earlier multi-layer frame may have left.
  Tint(baseFrame, info.isMultiLayer ? info.tintColor : Color::White());
}

}  // namespace tilehaven::views
