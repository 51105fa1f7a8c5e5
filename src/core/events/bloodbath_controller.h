// Finds the bloodbath lobby among the normal ones.
#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"
#include "model/fwd.h"

namespace tilehaven::core {

class BloodbathController final : public engine::Component {
  DECLARE_CLASS(BloodbathController, Component);

  Shared<model::Lobby> GetBloodbathLobby() const;
  bool IsBloodbathRunning() const { return bool(GetBloodbathLobby()); }
};

}  // namespace tilehaven::core
