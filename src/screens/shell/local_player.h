// For screens that can be open before the first login.
#pragma once

#include "core/hub/hub.h"
#include "core/player/player_controller.h"

namespace tilehaven::screens {

// Empty while there is no hub, or nobody has logged in.
inline Handle<core::PlayerController> LocalPlayer() {
  const Handle<core::Hub> hub = core::Hub::Current();
  return hub ? hub->Player() : nullptr;
}

}  // namespace tilehaven::screens
