#include "screens/events/tournament/event_modes.h"

#include "base/format.h"
#include "core/hub/game_client.h"

namespace tilehaven::screens {

Handle<core::EventModeController> FindEventMode(std::string_view key) {
  const Handle<core::GameClient> hub = core::GameClient::Current();
  return hub ? hub->EventModes().ValueOr(key) : nullptr;
}

std::string PlaceText(int64_t rank) { return rank < 1 ? "-" : ToText(rank); }

}  // namespace tilehaven::screens
