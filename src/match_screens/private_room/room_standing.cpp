#include "match_screens/private_room/room_standing.h"

#include <algorithm>
#include <functional>

#include "base/error.h"
#include "core/hub/game_client.h"
#include "core/player/player_controller.h"
#include "core/rooms/private_room_controller.h"
#include "model/match/table.h"
#include "model/util/saturate.h"

namespace tilehaven::match_screens {

core::PrivateRoomController& Rooms() {
  const Handle<core::GameClient> hub = core::GameClient::Current();
  const Handle<core::PrivateRoomController> rooms = hub ? hub->PrivateRoomController() : nullptr;
  if (!rooms) throw Error("There are no private rooms before the login");
  return *rooms;
}

std::string LocalPlayerId() { return core::GameClient::Current()->Player()->Id(); }

Shared<model::Table> RoomTable(const std::string& roomCode) {
  return Rooms().GetTableDetails(roomCode.empty() ? Rooms().currentRoomID : roomCode);
}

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

int RoomStanding::PlaceOf(int64_t total) const {
  std::array<int64_t, SEATS> sorted = totals;
  std::ranges::sort(sorted, std::greater<>());
  return static_cast<int>(std::ranges::find(sorted, total) - sorted.begin()) + 1;
}

}  // namespace tilehaven::match_screens
