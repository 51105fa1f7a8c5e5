/*
 * Defines the messages for creating, finding, joining and running private rooms. A room is looked
 * up or joined by its room code, while the requests that act on a known room name it by table ID
 * through TableRequest. RequestCreatePrivateRoom spreads a CreateRoomOptions over its fields, and
 * Options() gathers them into the same values again.
 */
#include "model/messages/private_room_messages.h"

#include "model/match/table.h"
#include "model/messages/message_tables.h"

namespace tilehaven::model {
namespace request {

DEFINE_REQUEST(RequestCreatePrivateRoom, FIELD(requestLobbyNum), FIELD(requestRounds), FIELD(requestTileSwaps),
               FIELD(requestCountdownTime), FIELD(requestBaseBet));

// Copies each value without a range check, so the options {3, 4, 1, 30, 100} give requestLobbyNum
// 3, requestRounds 4, requestTileSwaps 1, requestCountdownTime 30 and requestBaseBet 100.
RequestCreatePrivateRoom::RequestCreatePrivateRoom(const CreateRoomOptions& options)
    : RequestMessage(Class()),
      requestLobbyNum(options.lobbyNum),
      requestRounds(options.rounds),
      requestTileSwaps(options.tileSwaps),
      requestCountdownTime(options.countdownTime),
      requestBaseBet(options.baseBet) {}

CreateRoomOptions RequestCreatePrivateRoom::Options() const {
  // The values are matched by position, so this order has to follow the members of
  // CreateRoomOptions. Swapping requestRounds and requestTileSwaps would still compile, as both
  // are int; an int64_t field in an int place would be rejected as narrowing.
  return {requestLobbyNum, requestRounds, requestTileSwaps, requestCountdownTime, requestBaseBet};
}

DEFINE_REQUEST(RequestGetPrivateRooms);
DEFINE_REQUEST(RequestPeekPrivateRoom, FIELD(requestRoomCode));

RequestPeekPrivateRoom::RequestPeekPrivateRoom(std::string roomCode)
    : RequestMessage(Class()), requestRoomCode(std::move(roomCode)) {}

DEFINE_REQUEST(RequestJoinPrivateRoom, FIELD(requestRoomCode));

// Takes the same single field as a peek, so the type is what tells the two requests apart.
RequestJoinPrivateRoom::RequestJoinPrivateRoom(std::string roomCode)
    : RequestMessage(Class()), requestRoomCode(std::move(roomCode)) {}

DEFINE_REQUEST(RequestLeavePrivateRoom);

RequestLeavePrivateRoom::RequestLeavePrivateRoom(std::string tableID) : TableRequest(Class(), std::move(tableID)) {}

DEFINE_REQUEST(RequestCancelPrivateRoom);

RequestCancelPrivateRoom::RequestCancelPrivateRoom(std::string tableID) : TableRequest(Class(), std::move(tableID)) {}

DEFINE_REQUEST(RequestAddPrivateRoomBot);

RequestAddPrivateRoomBot::RequestAddPrivateRoomBot(std::string tableID) : TableRequest(Class(), std::move(tableID)) {}

DEFINE_REQUEST(RequestRemovePrivateRoomBot);

RequestRemovePrivateRoomBot::RequestRemovePrivateRoomBot(std::string tableID)
    : TableRequest(Class(), std::move(tableID)) {}

DEFINE_REQUEST(RequestListenPrivateRoom, FIELD(requestListen));

// The table ID goes to the base, so the field table above lists only requestListen; the ready and
// abandon requests below work the same way.
RequestListenPrivateRoom::RequestListenPrivateRoom(std::string tableID, bool listen)
    : TableRequest(Class(), std::move(tableID)), requestListen(listen) {}

DEFINE_REQUEST(RequestSetPrivateRoomReady, FIELD(requestReady));

RequestSetPrivateRoomReady::RequestSetPrivateRoomReady(std::string tableID, bool ready)
    : TableRequest(Class(), std::move(tableID)), requestReady(ready) {}

DEFINE_REQUEST(RequestSetPrivateRoomAbandon, FIELD(requestAbandon));

RequestSetPrivateRoomAbandon::RequestSetPrivateRoomAbandon(std::string tableID, bool abandon)
    : TableRequest(Class(), std::move(tableID)), requestAbandon(abandon) {}

}  // namespace request

namespace response {

DEFINE_RESPONSE(ResponseCreatePrivateRoom, FIELD(responseTable));
DEFINE_RESPONSE(ResponseGetPrivateRooms, FIELD(responseTables));
// No player comes with a peek or a listen: both derive from ResponseMessage, and the other three
// responses from PlayerResponse.
DEFINE_RESPONSE(ResponsePeekPrivateRoom, FIELD(responseTable), FIELD(responseCanJoin));
DEFINE_RESPONSE(ResponseCancelPrivateRoom, FIELD(responseTable));
DEFINE_RESPONSE(ResponseListenPrivateRoom, FIELD(responseTable));

}  // namespace response

DEFINE_MESSAGE_LIST(AddPrivateRoomMessages);

}  // namespace tilehaven::model
