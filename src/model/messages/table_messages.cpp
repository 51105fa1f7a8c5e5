/*
 * Fills the requests to join a table, to be ready at it and to leave it, and lists the members
 * that travel. Joining names a lobby, while the other two hand the table's ID to TableRequest, so
 * their own field lists leave it out.
 */
#include "model/messages/table_messages.h"

#include "model/match/match.h"
#include "model/match/table.h"
#include "model/messages/message_tables.h"
#include "model/util/enum_util.h"

namespace tilehaven::model {
namespace request {

DEFINE_REQUEST(RequestJoinTable, FIELD(requestLobbyType), FIELD(requestLobbyNum), FIELD(requestChipBoost),
               FIELD(requestTileSwap), FIELD(requestRetryPromotionalExam));

RequestJoinTable::RequestJoinTable(LobbyType lobbyType, int lobbyNum, int chipBoost, int tileSwap,
                                   bool retryPromotionalExam)
    : RequestMessage(Class()),
      requestLobbyType(lobbyType),
      requestLobbyNum(lobbyNum),
      requestChipBoost(chipBoost),
      requestTileSwap(tileSwap),
      requestRetryPromotionalExam(retryPromotionalExam) {}

// Converts the lobby's type and calls the constructor above without the last argument, so the
// retry flag takes its declared default of false. To retry an exam, call the other constructor.
RequestJoinTable::RequestJoinTable(const Lobby& lobby, int chipBoost, int tileSwap)
    : RequestJoinTable(EnumUtil::ToEnum<LobbyType>(lobby.lobbyType), lobby.lobbyNum, chipBoost, tileSwap) {}

DEFINE_REQUEST(RequestSetTablePlayerReady, FIELD(requestChipBoost), FIELD(requestTileSwap),
               FIELD(requestRetryPromotionalExam));

// Both chipBoost and tileSwap are int, so swapped arguments still compile.
RequestSetTablePlayerReady::RequestSetTablePlayerReady(std::string tableID, int chipBoost, int tileSwap,
                                                       bool retryPromotionalExam)
    : TableRequest(Class(), std::move(tableID)),
      requestChipBoost(chipBoost),
      requestTileSwap(tileSwap),
      requestRetryPromotionalExam(retryPromotionalExam) {}

DEFINE_REQUEST(RequestLeaveTable);

RequestLeaveTable::RequestLeaveTable(std::string tableID) : TableRequest(Class(), std::move(tableID)) {}

}  // namespace request

namespace response {

DEFINE_RESPONSE(ResponseJoinTable, FIELD(responseTable), FIELD(responseMatch));
DEFINE_RESPONSE(ResponseLeaveTable, FIELD(responseTable));
// Its base is ResponseMessage, so it brings the table but no player.
DEFINE_RESPONSE(ResponseTableUpdate, FIELD(responseTable));

}  // namespace response

DEFINE_MESSAGE_LIST(AddTableMessages);

}  // namespace tilehaven::model
