// What the private-room screens share: the rooms that the client knows, a room's running totals by seat, summed over
// its finished rounds, and the places that they give (equal totals share the better place, and the next place is
// skipped).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/shared.h"
#include "core/rooms/private_room_controller.h"
#include "model/fwd.h"

namespace tilehaven::match_screens {

// Empty before the first login; following it then throws.
using core::Rooms;
std::string LocalPlayerId();
// Of the room of that code, or of the player's current room for an empty code; none when the client has not seen it.
Shared<model::Table> RoomTable(const std::string& roomCode);
// A turn's countdown in whole minutes from one minute on, else in whole seconds.
std::string CountdownText(int64_t milliseconds);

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
