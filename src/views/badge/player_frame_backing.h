// Draws the frame around an avatar: one sprite, or four tinted layers. The layers are images or sprite renderers.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace tilehaven::views {

class PlayerFrameBacking final : public engine::Component {
  DECLARE_CLASS(PlayerFrameBacking, engine::Component);

  // Without a frame map it starts to load one, and draws the latest frame once that is there.
  void SetFrame(std::string frameType, int32_t level);
  // The level that was asked for, cut to the frame's highest.
  int32_t DisplayedLevel() const { return displayedLevel; }

  Handle<engine::SceneObject> baseFrame;
  Handle<engine::SceneObject> greyFrame;
  Handle<engine::SceneObject> patternFrame;
  Handle<engine::SceneObject> gemFrame;

 private:
  // Only a frame that waits for its map has work; SetFrame wakes the hook when it leaves one waiting.
  void OnFrame() override {
    if (awaitedFrame) DrawAwaitedFrame();
    if (!awaitedFrame) RestHook(FRAME);
  }
  void DrawAwaitedFrame();

  std::optional<std::string> awaitedFrame;
  int32_t displayedLevel = 1;
};

}  // namespace tilehaven::views
