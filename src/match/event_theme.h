// What an event changes at the table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/handle.h"

namespace tilehaven::core {
class EventModeController;
}
namespace tilehaven::model {
class Match;
}

namespace tilehaven::match {

// Empty unless the match's lobby belongs to an event.
Handle<core::EventModeController> EventModeOf(const model::Match& match);
// Whether the event brings its own artwork. False without one.
bool IsThemed(const Handle<core::EventModeController>& mode);
// The sound event of a bloodbath's "PreHu" or "PostHu" phase. A boss without its event has none.
std::optional<std::string> BloodBathMusic(const model::Match& match, std::string_view phase);

}  // namespace tilehaven::match
