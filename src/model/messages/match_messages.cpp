/*
 * Defines the requests for a match's state, tiles, history and replay, with their responses and
 * the message pushed at a match's end. Each request passes its own Class() and the match ID up to
 * MatchRequest, which hands the type on to RequestMessage and keeps the ID.
 */
#include "model/messages/match_messages.h"

#include "model/config/lobby.h"
#include "model/match/match.h"
#include "model/match/match_action_prompt.h"
#include "model/match/response_match_action.h"
#include "model/match/table.h"
#include "model/messages/message_tables.h"

namespace tilehaven::model {
namespace request {

// No field is listed, since requestMatchID is in MatchRequest's table.
DEFINE_REQUEST(RequestMatchState);

// Class() is the one that DECLARE_CLASS gives RequestMatchState; it hides MatchRequest's, so the
// message gets the type of the concrete request.
RequestMatchState::RequestMatchState(std::string matchID) : MatchRequest(Class(), std::move(matchID)) {}

DEFINE_REQUEST(RequestMatchRevealTiles);

RequestMatchRevealTiles::RequestMatchRevealTiles(std::string matchID) : MatchRequest(Class(), std::move(matchID)) {}

DEFINE_REQUEST(RequestMatchActionHistory, FIELD(requestLastSequence));

RequestMatchActionHistory::RequestMatchActionHistory(std::string matchID, int lastSequence)
    : MatchRequest(Class(), std::move(matchID)), requestLastSequence(lastSequence) {}

DEFINE_REQUEST(RequestMatchReplay, FIELD(requestMatchYear), FIELD(requestMatchMonth));

// Called with the ID alone, this stores -1 for year and month, while a default-constructed request
// holds 0 for both.
RequestMatchReplay::RequestMatchReplay(std::string matchID, int matchYear, int matchMonth)
    : MatchRequest(Class(), std::move(matchID)), requestMatchYear(matchYear), requestMatchMonth(matchMonth) {}

}  // namespace request

namespace response {

DEFINE_RESPONSE(ResponseMatchState, FIELD(responseMatch), FIELD(responseTable), FIELD(responseLobby));
DEFINE_RESPONSE(ResponseMatchRevealTiles, FIELD(responseMatch));
DEFINE_RESPONSE(ResponseMatchActionHistory, FIELD(responseMatchActions), FIELD(responseEndedMatch));
DEFINE_RESPONSE(ResponseMatchReplay, FIELD(responseMatch), FIELD(responseMatchActions), FIELD(responseWinPrompt));
DEFINE_RESPONSE(ResponseMatchEnd, FIELD(responseMatchAction), FIELD(responseTable), FIELD(responseMatch),
                FIELD(responseConfigVersion));

}  // namespace response

DEFINE_MESSAGE_LIST(AddMatchMessages);

}  // namespace tilehaven::model
