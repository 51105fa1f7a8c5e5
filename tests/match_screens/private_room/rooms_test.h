// Private rooms as the client knows them: the hub logged in to a scripted server, a socket session as in the
// private-room scene, and rooms handed to the controller as the server would list them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/rooms/private_room_controller.h"
#include "fixtures/game/views_test.h"
#include "match_screens/private_room/register.h"
#include "model/config/config_lobby.h"
#include "model/match/table.h"
#include "model/messages/private_room_messages.h"
#include "model/messages/table_messages.h"

namespace tilehaven::test {

// A derived fixture can adjust the lobby settings in its constructor and then calls Enter(). Rooms
// are built by hand with Room(), Seat() and AddRound(), and reach the client through Cache() or
// List() as an answer, or through Push() unasked. Seats count from 0.
class RoomsTest : public ViewsTest {
 public:
  static constexpr const char* ME = "player-1";

  RoomsTest() {
    match_screens::RegisterPrivateRoom(registries);
    Lobby(1).privateRoomRounds = 8;
    Lobby(2).lobbyBloodBath = true;
  }

  // Returns the entry of the shared configuration itself, so a change made through it is seen by
  // what reads the settings later.
  model::Lobby& Lobby(int number) { return *config->configLobby->configLobbyMap.At("PRIVATE_ROOM").At(number); }

  // Kept out of this class's constructor, so that a derived fixture can change its lobbies before
  // login. `rooms` is unset until this has run.
  void Enter() {
    LogIn();
    rooms = hub->PrivateRoomController();
    OpenSession();
  }

  static Shared<model::Player> Someone(std::string id, std::string name, bool bot = false) {
    const auto someone = MakeShared<model::Player>();
    someone->_id = std::move(id);
    someone->playerName = std::move(name);
    someone->playerAvatar = bot ? "tiger" : "panda";
    someone->playerBot = bot;
    return someone;
  }

  // Open, with the local player as its creator and nobody seated.
  Shared<model::Table> Room(std::string code, int lobby = 1) {
    const auto table = MakeShared<model::Table>(config->configLobby->GetLobby(model::LobbyType::PRIVATE_ROOM, lobby));
    // Uses the code before the next line moves it away.
    table->_id = "table-" + code;
    table->privateRoomCode = std::move(code);
    table->tableOpen = true;
    // No vote to abandon is running; a waiting-room test sets 0 to have one.
    table->privateRoomAbandonInitiator = -1;
    table->privateRoomCreator = Someone(ME, "Mei");
    return table;
  }
  static void Seat(model::Table& table, int seat, Shared<model::Player> someone, bool ready = false) {
    // The id is read before the player is moved below. The map by id and the map by seat have to
    // agree, so both are written here.
    table.tablePlayerSeats[someone->_id] = seat;
    const auto seated = MakeShared<model::TablePlayer>();
    seated->player = std::move(someone);
    seated->playerSeat = seat;
    seated->playerReady = ready;
    table.tablePlayers[seat] = seated;
  }
  // The winner is passed apart from the winnings and is not worked out from them; the default of
  // -1 matches no seat, so nobody is flagged.
  static void AddRound(model::Table& table, std::array<int64_t, 3> winnings, int winner = -1) {
    static constexpr std::array<const char*, 3> WINDS = {"EAST", "SOUTH", "WEST"};
    const auto round = MakeShared<model::Table::PrivateRoomMatchResult>();
    round->matchID = Format("match-{0}", table.privateRoomMatchResults.size());
    for (int seat = 0; seat < 3; ++seat) {
      const auto result = MakeShared<model::Table::PrivateRoomPlayerResult>();
      result->wind = WINDS[static_cast<size_t>(seat)];
      result->winnings = winnings[static_cast<size_t>(seat)];
      result->winner = seat == winner;
      round->playerResults[seat] = result;
    }
    table.privateRoomMatchResults.push_back(round);
    // Kept equal to the number of stored results, so that the two agree after each round added
    // here.
    table.tableCompletedMatches = static_cast<int32_t>(table.privateRoomMatchResults.size());
  }

  // As the server's list of the player's rooms; the controller keeps each.
  void List(std::vector<Shared<model::Table>> tables) {
    // The reply hands out the test's own table objects, so a test can change a table later and
    // send it again.
    server.Answer<model::request::RequestGetPrivateRooms, model::response::ResponseGetPrivateRooms>(
        [tables](const auto&, auto& reply) { reply.responseTables = tables; });
  }
  void Cache(std::vector<Shared<model::Table>> tables) {
    List(std::move(tables));
    // List() just prepares the answer; this request makes the controller fetch and keep it.
    rooms->GetPrivateRooms({}, {});
    Settle();
  }
  template <class Message = model::response::ResponseTableUpdate>
  void Push(const Shared<model::Table>& table) {
    const auto push = model::response::Create<Message>("SUCCESS");
    push->responseTable = table;
    server.Push(push);
    Settle();
  }

  Handle<core::PrivateRoomController> rooms;
};

}  // namespace tilehaven::test
