// A private room's running totals by seat, summed over its finished rounds, and the places that they give: equal
// totals share the better place, and the next place is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/shared.h"
#include "model/fwd.h"

namespace tilehaven::core {
class PrivateRoomController;
}

namespace tilehaven::match_screens {

// The hub's; throws before the first login.
core::PrivateRoomController& Rooms();
std::string LocalPlayerId();
// Of the room of that code, or of the player's current room for an empty code; none when the client has not seen it.
Shared<model::Table> RoomTable(const std::string& roomCode);

struct RoomStanding {
  static constexpr int SEATS = 3;

  explicit RoomStanding(const model::Table& table);

  // 0 for a seat outside the room.
  int64_t Total(int seat) const;
  int64_t Largest() const;
  // From 1.
  int PlaceOf(int64_t total) const;
  int PlaceOfSeat(int seat) const { return PlaceOf(Total(seat)); }
  bool HasRounds() const { return rounds > 0; }

 private:
  std::array<int64_t, SEATS> totals{};
  size_t rounds = 0;
};

}  // namespace tilehaven::match_screens
