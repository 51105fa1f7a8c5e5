// For screens that can be open before the first login.
#pragma once

#include "core/hub/game_client.h"
#include "core/player/player_controller.h"

namespace tilehaven::screens {

// Empty while there is no hub, or nobody has logged in.
inline Handle<core::PlayerController> LocalPlayer() {
  const Handle<core::GameClient> hub = core::GameClient::Current();
  return hub ? hub->Player() : nullptr;
}

}  // namespace tilehaven::screens
