/*
 * Defines the shared parts of messages that concern a table, a match or the player. DEFINE_CLASS
 * is used here directly, not DEFINE_MESSAGE, so these bases take no slot in a message list and are
 * not registered by one.
 */
#include "model/messages/message_bases.h"

#include "base/fields.h"
#include "model/player/player.h"

namespace tilehaven::model {
namespace request {

DEFINE_CLASS(TableRequest, "TableRequest", FIELD(requestTableID));

// The derived class passes its own type, so that the message is tagged as itself and not as
// TableRequest.
TableRequest::TableRequest(const ClassInfo& type, std::string tableID)
    : RequestMessage(type), requestTableID(std::move(tableID)) {}

DEFINE_CLASS(MatchRequest, "MatchRequest", FIELD(requestMatchID));

MatchRequest::MatchRequest(const ClassInfo& type, std::string matchID)
    : RequestMessage(type), requestMatchID(std::move(matchID)) {}

}  // namespace request

namespace response {

DEFINE_CLASS(PlayerResponse, "PlayerResponse", FIELD(responsePlayer));

}  // namespace response
}  // namespace tilehaven::model
