// What the event screens share: finding an event's controller and writing its places.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/events/event_mode_controller.h"
#include "model/fwd.h"

namespace tilehaven::screens {

// Empty without a hub, or for an event that the configuration does not name.
Handle<core::EventModeController> FindEventMode(std::string_view key);

// "-" for a rank below 1, by which the server marks a row that has no place yet.
std::string PlaceText(int64_t rank);
// A row's rank, or 0 while it has won nothing: before the first match every row has a number, the same for all.
int64_t EarnedPlace(const model::LeaderboardPlayer& row);

}  // namespace tilehaven::screens
