/*
 * Reads a table's round results into one total per seat and answers for totals and places from
 * those sums. The sums are taken once, in the constructor, so a changed table needs a new
 * RoomStanding.
 */
#include "match_screens/private_room/room_standing.h"

#include <algorithm>
#include <functional>

#include "base/format.h"
#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "core/rooms/private_room_controller.h"
#include "model/match/table.h"
#include "model/util/saturate.h"
#include "services/localization/localizable.h"

namespace tilehaven::match_screens {

std::string LocalPlayerId() { return core::Hub::Current()->Player()->Id(); }

Shared<model::Table> RoomTable(const std::string& roomCode) {
  return Rooms()->GetTableDetails(roomCode.empty() ? Rooms()->currentRoomID : roomCode);
}

// Whole units, rounded down: 90,000 gives 1 minute and 45,500 gives 45 seconds.
std::string CountdownText(int64_t milliseconds) {
  const bool minutes = milliseconds >= 60'000;
  const int64_t duration = minutes ? milliseconds / 60'000 : milliseconds / 1000;
  return services::Localizable::Localize(
      minutes ? "privateroom.create.minute.label" : "privateroom.create.second.label",
      {{"duration", FormatNumber(duration, "N0")}});
}

// Missing rounds, missing results and seats outside 0 to 2 are skipped. Each sum is made in the
// wider type and then clamped, so it cannot wrap around.
RoomStanding::RoomStanding(const model::Table& table) {
  for (const auto& round : table.privateRoomMatchResults) {
    if (!round) continue;
    ++rounds;
    for (const auto& [seat, result] : round->playerResults) {
      if (seat < 0 || seat >= SEATS || !result) continue;
      int64_t& total = totals[static_cast<size_t>(seat)];
      total = model::Saturate<int64_t>(model::WideInt(total) + result->winnings);
    }
  }
}

int64_t RoomStanding::Total(int seat) const {
  return seat >= 0 && seat < SEATS ? totals[static_cast<size_t>(seat)] : 0;
}

int64_t RoomStanding::Largest() const { return *std::ranges::max_element(totals); }

// Finds the first equal total in descending order: of 500, 500 and -1000, both 500s get 1 and
// -1000 gets 3.
int RoomStanding::PlaceOf(int64_t total) const {
  std::array<int64_t, SEATS> sorted = totals;
  std::ranges::sort(sorted, std::greater<>());
  return static_cast<int>(std::ranges::find(sorted, total) - sorted.begin()) + 1;
}

}  // namespace tilehaven::match_screens
