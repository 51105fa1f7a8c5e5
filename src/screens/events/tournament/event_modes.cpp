/*
 * Finds event controllers through the current hub and writes places: a row with score 0 and rank 4
 * has the earned place 0, which PlaceText turns into "-".
 */
#include "screens/events/tournament/event_modes.h"

#include "base/format.h"
#include "core/hub/hub.h"
#include "model/player/leaderboard.h"

namespace tilehaven::screens {

Handle<core::EventModeController> FindEventMode(std::string_view key) {
  const Handle<core::Hub> hub = core::Hub::Current();
  return hub ? hub->EventModes().ValueOr(key) : nullptr;
}

std::string PlaceText(int64_t rank) { return rank < 1 ? "-" : ToText(rank); }

int64_t EarnedPlace(const model::LeaderboardPlayer& row) { return row.leaderboardScore < 1 ? 0 : row.leaderboardRank; }

}  // namespace tilehaven::screens
