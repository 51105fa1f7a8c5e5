// The overlay with growing dots that covers the scene while the connection is in trouble.
#pragma once

#include "engine/scene/scene_singleton.h"

namespace tilehaven::engine {
class Label;
}

namespace tilehaven::core {

class ReconnectingPanel final : public engine::SceneSingleton<ReconnectingPanel> {
  DECLARE_CLASS(ReconnectingPanel, engine::SceneSingleton<ReconnectingPanel>);

  void Show(bool visible) { Owner().SetActive(visible); }
  // For the scene's overlay, if it has one.
  static void ShowIfPresent(bool visible);

 private:
  void OnCreate() override;
  void OnFixedStep() override;

  int DotCount = 5;
  int FramesBeforeUpdate = 15;
  Handle<engine::Label> DotDisplay;
  int Timer = 0;
  int Counter = 0;
};

}  // namespace tilehaven::core
