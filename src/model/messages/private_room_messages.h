// Creating, finding and running private rooms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/messages/message_bases.h"

namespace tilehaven::model {

// The responses hold a table only through Shared, so this declaration is enough here;
// private_room_messages.cpp includes model/match/table.h.
class Table;

namespace request {

// The settings of a new room. Options() fills this by position, so a member added or moved here
// needs the same change there.
struct CreateRoomOptions {
  int lobbyNum = 0;
  int rounds = 0;
  int tileSwaps = 0;
  // This and the bet are 64-bit, as in the request, so copying either way cannot cut them off.
  int64_t countdownTime = 0;
  int64_t baseBet = 0;
};

class RequestCreatePrivateRoom : public RequestMessage {
  DECLARE_CLASS(RequestCreatePrivateRoom, RequestMessage);

  RequestCreatePrivateRoom() = default;
  // Explicit, so that a CreateRoomOptions does not turn into a request by implicit conversion.
  explicit RequestCreatePrivateRoom(const CreateRoomOptions& options);

  // Gives the settings back as one value, a copy that can be changed without touching the request.
  CreateRoomOptions Options() const;

 private:
  // Kept behind Options() and set together by the constructor; a default-constructed request holds
  // zeros.
  int requestLobbyNum{};
  int requestRounds{};
  int requestTileSwaps{};
  int64_t requestCountdownTime{};
  int64_t requestBaseBet{};
};

// Has no field to narrow the search; the answer is a list of tables.
class RequestGetPrivateRooms : public RequestMessage {
  DECLARE_CLASS(RequestGetPrivateRooms, RequestMessage);
};

// Looks a room up without joining it.
class RequestPeekPrivateRoom : public RequestMessage {
  DECLARE_CLASS(RequestPeekPrivateRoom, RequestMessage);

  RequestPeekPrivateRoom() = default;
  explicit RequestPeekPrivateRoom(std::string roomCode);

  std::string requestRoomCode;
};

// Takes the room code, not a table ID. Both are strings, so the compiler does not catch one passed
// for the other.
class RequestJoinPrivateRoom : public RequestMessage {
  DECLARE_CLASS(RequestJoinPrivateRoom, RequestMessage);

  RequestJoinPrivateRoom() = default;
  explicit RequestJoinPrivateRoom(std::string roomCode);

  std::string requestRoomCode;
};

class RequestLeavePrivateRoom : public TableRequest {
  DECLARE_CLASS(RequestLeavePrivateRoom, TableRequest);

  RequestLeavePrivateRoom() = default;
  explicit RequestLeavePrivateRoom(std::string tableID);
};

// For the room's creator only.
class RequestCancelPrivateRoom : public TableRequest {
  DECLARE_CLASS(RequestCancelPrivateRoom, TableRequest);

  RequestCancelPrivateRoom() = default;
  explicit RequestCancelPrivateRoom(std::string tableID);
};

// Names only the table: the sender chooses neither the bot nor its place.
class RequestAddPrivateRoomBot : public TableRequest {
  DECLARE_CLASS(RequestAddPrivateRoomBot, TableRequest);

  RequestAddPrivateRoomBot() = default;
  explicit RequestAddPrivateRoomBot(std::string tableID);
};

// Has no field to say which bot should go.
class RequestRemovePrivateRoomBot : public TableRequest {
  DECLARE_CLASS(RequestRemovePrivateRoomBot, TableRequest);

  RequestRemovePrivateRoomBot() = default;
  explicit RequestRemovePrivateRoomBot(std::string tableID);
};

// Starts or stops the room's table updates.
class RequestListenPrivateRoom : public TableRequest {
  DECLARE_CLASS(RequestListenPrivateRoom, TableRequest);

  RequestListenPrivateRoom() = default;
  RequestListenPrivateRoom(std::string tableID, bool listen);

  // True starts the updates and false stops them, so one message serves both.
  bool requestListen{};
};

class RequestSetPrivateRoomReady : public TableRequest {
  DECLARE_CLASS(RequestSetPrivateRoomReady, TableRequest);

  RequestSetPrivateRoomReady() = default;
  RequestSetPrivateRoomReady(std::string tableID, bool ready);

  bool requestReady{};
};

// Casts or withdraws a vote to abandon the room.
class RequestSetPrivateRoomAbandon : public TableRequest {
  DECLARE_CLASS(RequestSetPrivateRoomAbandon, TableRequest);

  RequestSetPrivateRoomAbandon() = default;
  RequestSetPrivateRoomAbandon(std::string tableID, bool abandon);

  // True casts the vote, false withdraws it, and a default-constructed request holds false.
  bool requestAbandon{};
};

}  // namespace request

namespace response {

class ResponseCreatePrivateRoom : public PlayerResponse {
  DECLARE_CLASS(ResponseCreatePrivateRoom, PlayerResponse);

  Shared<Table> responseTable;
};

class ResponseGetPrivateRooms : public PlayerResponse {
  DECLARE_CLASS(ResponseGetPrivateRooms, PlayerResponse);

  // Can be empty, so test it before taking the first table.
  std::vector<Shared<Table>> responseTables;
};

class ResponsePeekPrivateRoom : public ResponseMessage {
  DECLARE_CLASS(ResponsePeekPrivateRoom, ResponseMessage);

  Shared<Table> responseTable;
  // Stays false unless set, so a room counts as not joinable by default.
  bool responseCanJoin{};
};

class ResponseCancelPrivateRoom : public PlayerResponse {
  DECLARE_CLASS(ResponseCancelPrivateRoom, PlayerResponse);

  Shared<Table> responseTable;
};

class ResponseListenPrivateRoom : public ResponseMessage {
  DECLARE_CLASS(ResponseListenPrivateRoom, ResponseMessage);

  Shared<Table> responseTable;
};

}  // namespace response
}  // namespace tilehaven::model
