// Logs each deep link that opens the game. Its object outlives the scene.
#pragma once

#include "engine/scene/component.h"

namespace tilehaven::services {

class DeepLinkInit final : public engine::Component {
  DECLARE_CLASS(DeepLinkInit, engine::Component);

 private:
  void OnCreate() override { Owner().KeepAcrossScenes(); }
  void OnFirstRun() override;
};

}  // namespace tilehaven::services
