// Private rooms: tables that a player sets up with options of their own, that others find by a five-character code,
// and whose rounds begin when every seat is ready. People share a room with each other and with bots; those in it are
// the people seated there and a creator who watches it. What cannot be done throws `Refusal` and changes nothing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/handle.h"
#include "base/shared.h"
#include "model/fwd.h"
#include "model/messages/private_room_messages.h"

namespace tilehaven::standin {

class House;
struct Account;

class PrivateRooms {
 public:
  explicit PrivateRooms(Shared<House> house);

  // The rooms that the player made or sits in, the newest first.
  std::vector<Shared<model::Table>> Of(const Account& account) const;
  Shared<model::Table> Create(const Account& account, const model::request::CreateRoomOptions& options);
  // Empty when there is no such room. `canJoin` tells whether the player may take a seat there, or has one.
  Shared<model::Table> Peek(const Account& account, std::string_view code, bool& canJoin) const;
  // Throws `Refusal` when there is no such room.
  Shared<model::Table> ById(std::string_view tableID) const { return Find(tableID).table; }
  Shared<model::Table> Join(const Shared<Account>& account, std::string_view code);
  Shared<model::Table> Listen(const Shared<Account>& account, std::string_view tableID, bool listen);
  // The empty seats are all taken by bots, which are ready at once.
  Shared<model::Table> AddBots(const Account& account, std::string_view tableID);
  Shared<model::Table> RemoveBots(const Account& account, std::string_view tableID);
  void Ready(const Account& account, std::string_view tableID, bool ready);
  // Every seat is taken and ready, by a person at least, so that the round may begin.
  bool IsRoundDue(std::string_view tableID) const;
  Shared<model::Table> Leave(Account& account, std::string_view tableID);
  void Cancel(Account& account, std::string_view tableID);
  // The bots side with whoever asks to abandon, a moment after the last person at the table has; one vote to keep
  // playing ends the vote.
  Shared<model::Table> Abandon(const Account& account, std::string_view tableID, bool abandon);

  // A room of bots, made and joined by the player as the client would, whose first round or all rounds but its last
  // have been played: it waits for the player's ready. A standard room or a bloodbath one, at random, of its fewest
  // rounds. The player pays its keys and has the chips of its rounds.
  Shared<model::Table> SeatBetweenRounds(const Shared<Account>& account);

  // Adds the round that has just ended to its room's results.
  static void RecordRound(model::Table& room, const model::Match& match);

  // Who is to hear of what happens in the room; none for a room that is gone.
  std::vector<Shared<Account>> PeopleIn(std::string_view tableID) const;
  // Those of them who take a seat in its rounds.
  std::vector<Shared<Account>> SeatedIn(std::string_view tableID) const;

 private:
  struct Room {
    Shared<model::Table> table;
    std::vector<Shared<Account>> people;
    std::optional<Lifetime> pendingVotes;
  };

  Room& Find(std::string_view tableID);
  const Room& Find(std::string_view tableID) const;
  Room* FindByCode(std::string_view code);
  void RequireCreator(const Account& account, const Room& room) const;
  int SeatOf(const Account& account, const Room& room) const;
  std::string NewCode();
  void CountVotes(Room& room);
  void Tell(Room& room) const;

  Shared<House> house;
  std::map<std::string, Room, std::less<>> rooms;  // By table id.
};

}  // namespace tilehaven::standin
