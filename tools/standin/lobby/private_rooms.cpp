/*
 * Runs private rooms from their creation with a code, through seating and getting ready, to a vote
 * that ends them early. A room is open until its first round; then the seats are fixed, and
 * leaving takes a vote. The table holds the state that clients see, while the room's list of
 * people holds the accounts that receive its messages, among them a creator who listens without a
 * seat. Bots sit at the table but are not among those people. Most methods look up the room, check
 * the caller and the state, and only then change anything.
 */
#include "standin/lobby/private_rooms.h"

#include <algorithm>
#include <utility>

#include "base/run_state_fwd.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"
#include "model/match/match.h"
#include "model/match/match_enums.h"
#include "model/match/match_player.h"
#include "model/match/match_player_score.h"
#include "model/match/table.h"
#include "model/messages/table_messages.h"
#include "model/player/player.h"
#include "platform/timer.h"
#include "standin/house.h"
#include "standin/lobby/accounts.h"
#include "standin/refusal.h"
#include "standin/table/match_state.h"

namespace tilehaven::standin {
namespace {

using namespace model;

constexpr int CODE_LENGTH = 5;
// Without the letters and digits that are easily taken for one another.
constexpr std::string_view CODE_LETTERS = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr double BOTS_VOTE_AFTER_SECONDS = 1;

// A seat without a player object counts as no bot.
bool IsBot(const TablePlayer& seated) { return seated.player && seated.player->playerBot; }

template <class T>
bool Offers(const std::vector<T>& options, T value) {
  return std::ranges::find(options, value) != options.end();
}

bool IsFull(const Table& table) { return table.tablePlayers.size() >= static_cast<size_t>(SEATS); }

// Clears the answers of all seats along with the initiator; a yes left over from this vote would
// count in the next.
void EndVote(Table& table) {
  table.privateRoomAbandonInitiator = NOBODY;
  for (const auto& [seat, seated] : table.tablePlayers) seated->playerAbandon = seated->playerDeclineAbandon = false;
}

}  // namespace

PrivateRooms::PrivateRooms(Shared<House> house) : house(std::move(house)) {}

// Rooms where the account sits as well as those it created, the newest first. The sort reads the
// creation date without a check, so every table in `rooms` must have one.
std::vector<Shared<Table>> PrivateRooms::Of(const Account& account) const {
  const std::string& id = account.player->_id;
  std::vector<Shared<Table>> mine;
  for (const auto& [tableID, room] : rooms) {
    const Table& table = *room.table;
    if (table.tablePlayerSeats.Contains(id) || (table.privateRoomCreator && table.privateRoomCreator->_id == id)) {
      mine.push_back(room.table);
    }
  }
  std::ranges::sort(mine, std::greater{}, [](const Shared<Table>& table) { return *table->tableCreatedDate; });
  return mine;
}

// Opens a room but does not seat its creator, who takes a seat with Join like anyone else. All
// refusals come before the keys are taken, so a refused request costs nothing.
Shared<Table> PrivateRooms::Create(const Account& account, const request::CreateRoomOptions& options) {
  const GameConfig& config = *house->setup.config;
  Require(!config.configLobby->configPrivateRoomMaintenance, GameStatus::ERR_PRIVATE_ROOM_MAINTENANCE);
  const Shared<Lobby> base = config.configLobby->GetLobby(LobbyType::PRIVATE_ROOM, options.lobbyNum);
  Require(base != nullptr, GameStatus::ERR_LOBBY_NOT_FOUND);
  // One lookup gives both the price and the check of the rounds: a number that is not offered has
  // no cost entry.
  const int64_t* keys = base->privateRoomRoundsKeyCosts.Find(options.rounds);
  Require(keys && Offers(base->privateRoomTileSwapsOptions, options.tileSwaps) &&
              Offers(base->privateRoomCountdownTimeOptions, options.countdownTime) &&
              Offers(base->privateRoomBaseBetOptions, options.baseBet),
          Status::ERR_INVALID_PARAMS);
  Player& player = *account.player;
  const int limit = config.configLobby->configPlayerOpenPrivateRoomLimit;
  // The list also holds rooms of others where the player merely sits, so the creator is compared
  // again. Ended rooms do not count.
  const auto open = std::ranges::count_if(Of(account), [&](const Shared<Table>& table) {
    return !table->tableEnded && table->privateRoomCreator->_id == player._id;
  });
  // A limit of 0 or less means no limit. With a limit of 2, a player who has two open rooms is
  // refused a third.
  Require(limit <= 0 || open < limit, Status::ERR_NO_PERMISSION);
  Require(player.HasEnoughPrivateRoomKeys(*keys), GameStatus::ERR_NOT_ENOUGH_PRIVATE_ROOM_KEYS);
  player.playerPrivateRoomKeys -= *keys;

  // A copy, because the chosen options are written into it and the config's lobby serves every
  // other room.
  const auto lobby = MakeShared<Lobby>(*base);
  lobby->privateRoomRounds = options.rounds;
  lobby->lobbyBaseTileSwap = options.tileSwaps;
  lobby->lobbyBaseBet = options.baseBet;
  lobby->lobbyDiscardCountdownTime = options.countdownTime;
  const auto table = MakeShared<Table>(lobby);
  table->_id = house->NewId();
  table->tableOpen = true;
  table->tablePlayerCount = SEATS;
  table->tableCreatedDate = table->tableUpdatedDate = house->Now();
  table->tablePreviousMatchWinnerSeat = NOBODY;
  table->privateRoomCode = NewCode();
  table->privateRoomCreator = account.player;
  table->privateRoomAbandonInitiator = NOBODY;
  rooms[table->_id].table = table;
  return table;
}

// Looks without changing the room. An unknown code gives null, where Join would refuse. Whoever
// already sits there can join at any time, others only while the room is open and has a free seat.
Shared<Table> PrivateRooms::Peek(const Account& account, std::string_view code, bool& canJoin) const {
  canJoin = false;
  const auto room =
      std::ranges::find_if(rooms, [&](const auto& entry) { return entry.second.table->privateRoomCode == code; });
  if (room == rooms.end()) return nullptr;
  const Table& table = *room->second.table;
  canJoin = table.tablePlayerSeats.Contains(account.player->_id) || (table.tableOpen && !IsFull(table));
  return room->second.table;
}

Shared<Table> PrivateRooms::Join(const Shared<Account>& account, std::string_view code) {
  Room* room = FindByCode(code);
  Require(room != nullptr, GameStatus::ERR_TABLE_NOT_FOUND);
  Table& table = *room->table;
  Require(!table.tableEnded, GameStatus::ERR_PRIVATE_ROOM_CANCELLED);
  const std::string& id = account->player->_id;
  // Joining again is no error. This comes before the checks for an open and a free room, so that a
  // seated player can return after the first round.
  if (table.tablePlayerSeats.Contains(id)) return room->table;
  Require(table.tableOpen, GameStatus::ERR_PRIVATE_ROOM_STARTED);
  Require(!IsFull(table), GameStatus::ERR_PRIVATE_ROOM_FULL);
  // Takes the lowest free seat: with 0 and 2 taken it is 1. The search ends because a full table
  // was refused above.
  int seat = 0;
  while (table.tablePlayers.Contains(seat)) ++seat;
  const auto seated = MakeShared<TablePlayer>(table, account->player, seat, 0, false);
  seated->playerReady = false;
  // The two maps mirror each other, from id to seat and from seat to player, and have to change
  // together.
  table.tablePlayerSeats[id] = seat;
  table.tablePlayers[seat] = seated;
  table.tableUpdatedDate = house->Now();
  // A creator who listens is in the list already; a second entry would send every message twice.
  if (std::ranges::find(room->people, account) == room->people.end()) room->people.push_back(account);
  return room->table;
}

// Lets the creator follow the room without a seat, by joining the list of people who get its
// messages.
Shared<Table> PrivateRooms::Listen(const Shared<Account>& account, std::string_view tableID, bool listen) {
  Room& room = Find(tableID);
  RequireCreator(*account, room);
  Require(room.table->tableOpen, GameStatus::ERR_PRIVATE_ROOM_STARTED);
  room.table->privateRoomCreatorListening = listen;
  const bool known = std::ranges::find(room.people, account) != room.people.end();
  if (listen && !known) room.people.push_back(account);
  // A seated creator stays in the list, since the seat alone is reason enough to be told.
  if (!listen && known && !room.table->tablePlayerSeats.Contains(account->player->_id))
    std::erase(room.people, account);
  return room.table;
}

Shared<Table> PrivateRooms::AddBots(const Account& account, std::string_view tableID) {
  Room& room = Find(tableID);
  RequireCreator(account, room);
  Table& table = *room.table;
  Require(table.tableOpen, GameStatus::ERR_PRIVATE_ROOM_STARTED);
  Require(!IsFull(table), GameStatus::ERR_PRIVATE_ROOM_BOTS_FULL);
  // The list is copied, so shuffling leaves the house's own order alone.
  auto bots = house->setup.bots;
  house->random.Shuffle(bots);
  for (int seat = 0; seat < SEATS; ++seat) {
    if (table.tablePlayers.Contains(seat)) continue;
    // Picking by seat number gives every free seat a different bot: with seat 1 taken, seats 0 and
    // 2 get the first and third of the shuffled list. There must be at least as many bots as
    // seats. The bot is copied, so the values set below stay in this room.
    const auto bot = MakeShared<Player>(*bots.at(static_cast<size_t>(seat)));
    bot->playerBot = 1;
    bot->playerRating = 50;
    table.tablePlayerSeats[bot->_id] = seat;
    table.tablePlayers[seat] = MakeShared<TablePlayer>(table, bot, seat, 0, false);
  }
  table.tableUpdatedDate = house->Now();
  return room.table;
}

Shared<Table> PrivateRooms::RemoveBots(const Account& account, std::string_view tableID) {
  Room& room = Find(tableID);
  RequireCreator(account, room);
  Table& table = *room.table;
  Require(table.tableOpen, GameStatus::ERR_PRIVATE_ROOM_STARTED);
  // Seats are gathered first, since removing them inside the loop would change the map being
  // walked.
  std::vector<int32_t> botSeats;
  for (const auto& [seat, seated] : table.tablePlayers) {
    if (IsBot(*seated)) botSeats.push_back(seat);
  }
  Require(!botSeats.empty(), GameStatus::ERR_PRIVATE_ROOM_BOT_NOT_FOUND);
  for (const int32_t seat : botSeats) {
    // The id comes from the seat's entry, so the id's entry has to go first.
    table.tablePlayerSeats.Remove(table.tablePlayers.At(seat)->player->_id);
    table.tablePlayers.Remove(seat);
  }
  table.tableUpdatedDate = house->Now();
  return room.table;
}

// Works between rounds as well as before the first.
void PrivateRooms::Ready(const Account& account, std::string_view tableID, bool ready) {
  Room& room = Find(tableID);
  Table& table = *room.table;
  const int seat = SeatOf(account, room);
  Require(!table.tableEnded, GameStatus::ERR_PRIVATE_ROOM_CANCELLED);
  Require(table.tableMatchID.empty(), GameStatus::ERR_MATCH_IS_RUNNING);
  // While a vote is open nobody may get ready, or a round could start in the middle of it.
  Require(table.privateRoomAbandonInitiator == NOBODY, Status::ERR_INVALID_PARAMS);
  table.tablePlayers.At(seat)->playerReady = ready;
  table.tableUpdatedDate = house->Now();
}

// True when no match is running, the table is full and all are ready. At least one seated person
// is required too, so a table of bots does not play by itself.
bool PrivateRooms::IsRoundDue(std::string_view tableID) const {
  const Table& table = *Find(tableID).table;
  const auto ready = [](const auto& entry) { return entry.second->playerReady; };
  return !table.tableEnded && table.tableMatchID.empty() && IsFull(table) &&
         std::ranges::all_of(table.tablePlayers, ready) && !SeatedIn(tableID).empty();
}

Shared<Table> PrivateRooms::Leave(Account& account, std::string_view tableID) {
  Room& room = Find(tableID);
  Table& table = *room.table;
  // Once a round has been played, the way out is a vote.
  Require(table.tableOpen || table.tableEnded, GameStatus::ERR_PRIVATE_ROOM_STARTED);
  const std::string& id = account.player->_id;
  // In a room that has ended the seats stay as they were, as part of its record.
  if (table.tableOpen && table.tablePlayerSeats.Contains(id)) {
    // The seat number is read from the map by id, so that entry is removed second.
    table.tablePlayers.Remove(table.tablePlayerSeats.At(id));
    table.tablePlayerSeats.Remove(id);
  }
  if (table.tableOpen && table.privateRoomCreator->_id == id) table.privateRoomCreatorListening = false;
  // An open room forgets whoever leaves it; one that has ended keeps telling nobody anything new.
  if (table.tableOpen) std::erase_if(room.people, [&](const Shared<Account>& person) { return &*person == &account; });
  // The player may sit at another table by now, and that one must not be cleared.
  if (account.table == room.table) account.table = nullptr;
  table.tableUpdatedDate = house->Now();
  return room.table;
}

// Removes the room at once, list of people included. Whoever wants to tell them has to call
// PeopleIn beforehand.
void PrivateRooms::Cancel(Account& account, std::string_view tableID) {
  Room& room = Find(tableID);
  RequireCreator(account, room);
  Require(room.table->tableOpen, GameStatus::ERR_PRIVATE_ROOM_STARTED);
  if (account.table == room.table) account.table = nullptr;
  // Find has shown that the room exists. `room` refers to nothing after this, so it has to be the
  // last step.
  rooms.erase(rooms.find(tableID));
}

// Opens a vote to end the room, or answers the one that is open. It takes a completed round and no
// running match. A single no closes the vote for everyone; a yes is recorded, and once all the
// people have said yes the bots follow after a short wait.
Shared<Table> PrivateRooms::Abandon(const Account& account, std::string_view tableID, bool abandon) {
  Room& room = Find(tableID);
  Table& table = *room.table;
  const int seat = SeatOf(account, room);
  Require(!table.tableEnded, GameStatus::ERR_PRIVATE_ROOM_CANCELLED);
  Require(table.tableCompletedMatches > 0, GameStatus::ERR_PRIVATE_ROOM_NOT_STARTED);
  Require(table.tableMatchID.empty(), GameStatus::ERR_MATCH_IS_RUNNING);
  const bool open = table.privateRoomAbandonInitiator != NOBODY;
  // A no makes sense only while a vote is open.
  Require(abandon || open, Status::ERR_INVALID_PARAMS);
  if (!abandon) {
    EndVote(table);
    room.pendingVotes.reset();
    return room.table;
  }
  // The first yes names the initiator, and later ones leave that seat in place.
  if (!open) table.privateRoomAbandonInitiator = seat;
  TablePlayer& voter = *table.tablePlayers.At(seat);
  voter.playerAbandon = true;
  // A player who wants to stop must not count as ready, or the next round could still come due.
  voter.playerReady = false;
  table.tableUpdatedDate = house->Now();
  // Everyone at the table is asked, so the bots, who side with the vote, wait for the people to answer first.
  const auto answered = [](const auto& entry) { return IsBot(*entry.second) || entry.second->playerAbandon; };
  if (!std::ranges::all_of(table.tablePlayers, answered)) return room.table;
  // Made anew for this count; the callback below is tied to this object, and a no resets it.
  room.pendingVotes.emplace();
  const Callback<> vote{&*room.pendingVotes, [this, &room] { Guard("the stand-in", [&] { CountVotes(room); }); }};
  Use<platform::Timer>().Start(TimeSpan::FromSeconds(BOTS_VOTE_AFTER_SECONDS), vote);
  return room.table;
}

void PrivateRooms::CountVotes(Room& room) {
  Table& table = *room.table;
  // The vote may have been closed while the timer ran.
  if (table.privateRoomAbandonInitiator == NOBODY) return;
  int votes = 0;
  for (const auto& [seat, seated] : table.tablePlayers) {
    // Bots vote yes here, so one person and two bots make 3 votes once the person has agreed,
    // enough for a requirement of 2.
    if (IsBot(*seated)) seated->playerAbandon = true;
    votes += seated->playerAbandon ? 1 : 0;
  }
  // At least one vote is needed, even if the config asks for none.
  const int needed = std::max(table.tableLobby->privateRoomAbandonRequirement, 1);
  // Too few votes leave the vote open; the people are just shown the bots' answers.
  if (votes < needed) return Tell(room);
  table.tableEnded = true;
  table.tableUpdatedDate = house->Now();
  for (const Shared<Account>& person : room.people) {
    // Someone without a connection to send to is passed over, but stays in the list.
    if (!person->push) continue;
    // One message per person, because it carries that person's own player record.
    const auto ended = MakeShared<response::ResponseCancelPrivateRoom>();
    house->Stamp(*ended);
    ended->responseTable = room.table;
    ended->responsePlayer = person->player;
    person->push(ended);
  }
}

// Sends the table's present state as the reply to a join.
void PrivateRooms::Tell(Room& room) const {
  for (const Shared<Account>& person : room.people) {
    if (!person->push) continue;
    const auto update = MakeShared<response::ResponseJoinTable>();
    house->Stamp(*update);
    update->responseTable = room.table;
    person->push(update);
  }
}

// Builds a room that is partly played, for a player who then only has to get ready. It goes
// through Create, Join and AddBots, so their rules hold here too: keys are paid, and the limit of
// open rooms applies.
Shared<Table> PrivateRooms::SeatBetweenRounds(const Shared<Account>& account) {
  const int lobbyNum = house->random.Int(1, 3);
  const Shared<Lobby> base = house->setup.config->configLobby->GetLobby(LobbyType::PRIVATE_ROOM, lobbyNum);
  Require(base && base->privateRoomRoundsKeyCosts.size() > 0 && !base->privateRoomTileSwapsOptions.empty() &&
              !base->privateRoomCountdownTimeOptions.empty() && !base->privateRoomBaseBetOptions.empty(),
          GameStatus::ERR_LOBBY_NOT_FOUND);
  const int rounds = base->privateRoomRoundsKeyCosts.Keys().front();
  // Needs one round behind and one ahead. The check comes before Create, so no keys are spent on a
  // refusal.
  Require(rounds > 1, Status::ERR_INVALID_PARAMS);
  // Either one round is left or one has been played: of 4 rounds, 1 or 3 are still to come.
  const int toPlay = house->random.Chance(0.5) ? 1 : rounds - 1;
  const Shared<Table> room = Create(*account, {.lobbyNum = lobbyNum,
                                               .rounds = rounds,
                                               .tileSwaps = base->privateRoomTileSwapsOptions.front(),
                                               .countdownTime = base->privateRoomCountdownTimeOptions.front(),
                                               .baseBet = base->privateRoomBaseBetOptions.front()});
  // The person sits down before the bots, who fill every seat that is left and would leave no
  // room.
  Join(account, room->privateRoomCode);
  AddBots(*account, room->_id);
  Table& table = *room;
  const int mine = table.tablePlayerSeats.At(account->player->_id);
  // Each round won by a seat at random, from the other two, as by a win of a few fan on a discard.
  const int64_t stake = table.tableLobby->lobbyBaseBet * 5;
  for (int played = 0; played < rounds - toPlay; ++played) {
    const int winner = house->random.Int(0, SEATS);
    const auto round = MakeShared<Table::PrivateRoomMatchResult>();
    round->matchID = house->NewId();
    for (int seat = 0; seat < SEATS; ++seat) {
      const auto result = MakeShared<Table::PrivateRoomPlayerResult>();
      result->wind = EnumName(static_cast<Wind>(seat));
      result->winner = seat == winner;
      // The winner takes one stake from each loser, so the round adds up to zero: a base bet of
      // 100 makes a stake of 500, hence +1000, -500 and -500.
      result->winnings = seat == winner ? 2 * stake : -stake;
      round->playerResults[seat] = result;
    }
    // Chips stop at 0, though the recorded result keeps the full loss: 300 chips and a loss of 500
    // leave 0.
    account->player->playerChips =
        std::max<int64_t>(0, account->player->playerChips + round->playerResults.At(mine)->winnings);
    table.privateRoomMatchResults.push_back(round);
    table.tablePreviousMatchWinnerSeat = winner;
  }
  // Closes the room to newcomers and to plain leaving, and the completed rounds make a vote
  // possible.
  table.tableOpen = false;
  table.tableCompletedMatches = rounds - toPlay;
  table.tableLastMatchEndDate = table.tableUpdatedDate = house->Now();
  // The bots are ready and the person is not, so the next round is due as soon as Ready is called
  // for that seat.
  for (const auto& [seat, seated] : table.tablePlayers) seated->playerReady = seat != mine;
  // The account and the player record both name the table, and both are needed to be seated there.
  account->table = room;
  account->player->playerTableID = room->_id;
  return room;
}

// Adds a finished match to the room's results. The winner is taken from the table, so its previous
// winner has to be set to this match's before the call; if that is nobody, no seat is marked.
void PrivateRooms::RecordRound(Table& room, const Match& match) {
  const auto round = MakeShared<Table::PrivateRoomMatchResult>();
  round->matchID = match._id;
  for (const auto& [seat, player] : match.matchPlayers) {
    const auto result = MakeShared<Table::PrivateRoomPlayerResult>();
    result->wind = player->matchPlayerWind;
    // A player without a score is entered with winnings of 0.
    result->winnings = player->matchPlayerScore ? player->matchPlayerScore->matchPlayerTotalWinnings : 0;
    result->winner = seat == room.tablePreviousMatchWinnerSeat;
    round->playerResults[seat] = result;
  }
  room.privateRoomMatchResults.push_back(round);
}

// A copy, so the caller may change the room while walking through it. An unknown room gives an
// empty list, not a refusal.
std::vector<Shared<Account>> PrivateRooms::PeopleIn(std::string_view tableID) const {
  const auto room = rooms.find(tableID);
  return room == rooms.end() ? std::vector<Shared<Account>>() : room->second.people;
}

// Leaves out a creator who only listens. Unlike PeopleIn it refuses an unknown room, because it
// needs the table's seats.
std::vector<Shared<Account>> PrivateRooms::SeatedIn(std::string_view tableID) const {
  std::vector<Shared<Account>> seated = PeopleIn(tableID);
  const Table& table = *Find(tableID).table;
  std::erase_if(seated,
                [&](const Shared<Account>& person) { return !table.tablePlayerSeats.Contains(person->player->_id); });
  return seated;
}

PrivateRooms::Room& PrivateRooms::Find(std::string_view tableID) {
  // Shares the lookup with the const version. Casting const away is allowed because this object is
  // not const here.
  return const_cast<Room&>(std::as_const(*this).Find(tableID));
}

const PrivateRooms::Room& PrivateRooms::Find(std::string_view tableID) const {
  const auto room = rooms.find(tableID);
  Require(room != rooms.end(), GameStatus::ERR_TABLE_NOT_FOUND);
  return room->second;
}

// Ended rooms are found too, so their codes stay taken, and Join can answer that the room is
// cancelled.
PrivateRooms::Room* PrivateRooms::FindByCode(std::string_view code) {
  for (auto& [tableID, room] : rooms) {
    if (room.table->privateRoomCode == code) return &room;
  }
  return nullptr;
}

void PrivateRooms::RequireCreator(const Account& account, const Room& room) const {
  // Compares ids, and a room without a creator refuses everyone.
  Require(room.table->privateRoomCreator && room.table->privateRoomCreator->_id == account.player->_id,
          Status::ERR_NO_PERMISSION);
}

int PrivateRooms::SeatOf(const Account& account, const Room& room) const {
  const int32_t* seat = room.table->tablePlayerSeats.Find(account.player->_id);
  Require(seat != nullptr, GameStatus::ERR_PLAYER_NOT_IN_TABLE);
  return *seat;
}

// Draws codes until one is free. Five places of 32 letters give 33,554,432 codes, so a second draw
// is rare.
std::string PrivateRooms::NewCode() {
  for (;;) {
    std::string code;
    for (int i = 0; i < CODE_LENGTH; ++i) {
      // The upper bound is the number of letters, an index that `at` would reject, so the draw has
      // to leave it out.
      code += CODE_LETTERS.at(static_cast<size_t>(house->random.Int(0, static_cast<int>(CODE_LETTERS.size()))));
    }
    if (!FindByCode(code)) return code;
  }
}

}  // namespace tilehaven::standin
