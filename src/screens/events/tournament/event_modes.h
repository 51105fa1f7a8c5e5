// What the event screens share: finding an event's controller and writing its countdowns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/events/event_mode_controller.h"

namespace tilehaven::screens {

// Empty without a hub, or for an event that the configuration does not name.
Handle<core::EventModeController> FindEventMode(std::string_view key);

// "-" for a rank below 1, by which the server marks a row that has no place yet.
std::string PlaceText(int64_t rank);

// Picks the first format whose unit fits into the span: days, hours, minutes, else seconds. An empty format for a
// smaller unit falls back to the one before it.
std::string FormatSpan(int64_t milliseconds, std::string_view days, std::string_view hours, std::string_view minutes,
                       std::string_view seconds = {});

}  // namespace tilehaven::screens
