#include "screens/events/tournament/event_modes.h"

#include "base/format.h"
#include "core/hub/game_client.h"

namespace tilehaven::screens {

Handle<core::EventModeController> FindEventMode(std::string_view key) {
  const Handle<core::GameClient> hub = core::GameClient::Current();
  return hub ? hub->EventModes().ValueOr(key) : nullptr;
}

std::string PlaceText(int64_t rank) { return rank < 1 ? "-" : ToText(rank); }

std::string FormatSpan(int64_t milliseconds, std::string_view days, std::string_view hours, std::string_view minutes,
                       std::string_view seconds) {
  const TimeSpan left = TimeSpan::FromMilliseconds(static_cast<double>(milliseconds));
  if (left.TotalDays() >= 1) return Format(days, left);
  if (left.TotalHours() >= 1) return Format(hours, left);
  if (left.TotalMinutes() >= 1 || seconds.empty()) return Format(minutes, left);
  return Format(seconds, left);
}

}  // namespace tilehaven::screens
