// Whole matches: state, end, history and replay. The steps of a running match are in model/match/.
#pragma once

#include <string>
#include <vector>

#include "model/messages/message_bases.h"

namespace tilehaven::model {

class Lobby;
class Match;
class MatchActionPrompt;
class Table;

namespace request {

class RequestMatchState : public MatchRequest {
  DECLARE_CLASS(RequestMatchState, MatchRequest);

  RequestMatchState() = default;
  explicit RequestMatchState(std::string matchID);
};

// For a match that has ended.
class RequestMatchRevealTiles : public MatchRequest {
  DECLARE_CLASS(RequestMatchRevealTiles, MatchRequest);

  RequestMatchRevealTiles() = default;
  explicit RequestMatchRevealTiles(std::string matchID);
};

// The steps after a sequence number.
class RequestMatchActionHistory : public MatchRequest {
  DECLARE_CLASS(RequestMatchActionHistory, MatchRequest);

  RequestMatchActionHistory() = default;
  RequestMatchActionHistory(std::string matchID, int lastSequence);

  int requestLastSequence{};
};

class RequestMatchReplay : public MatchRequest {
  DECLARE_CLASS(RequestMatchReplay, MatchRequest);

  RequestMatchReplay() = default;
  explicit RequestMatchReplay(std::string matchID, int matchYear = -1, int matchMonth = -1);

  int requestMatchYear{};
  int requestMatchMonth{};
};

}  // namespace request

namespace response {

class ResponseMatchAction;

class ResponseMatchState : public ResponseMessage {
  DECLARE_CLASS(ResponseMatchState, ResponseMessage);

  Shared<Match> responseMatch;
  Shared<Table> responseTable;
  Shared<Lobby> responseLobby;
};

class ResponseMatchRevealTiles : public PlayerResponse {
  DECLARE_CLASS(ResponseMatchRevealTiles, PlayerResponse);

  Shared<Match> responseMatch;
};

class ResponseMatchActionHistory : public ResponseMessage {
  DECLARE_CLASS(ResponseMatchActionHistory, ResponseMessage);

  std::vector<Shared<ResponseMatchAction>> responseMatchActions;
  Shared<Match> responseEndedMatch;
};

class ResponseMatchReplay : public ResponseMessage {
  DECLARE_CLASS(ResponseMatchReplay, ResponseMessage);

  Shared<Match> responseMatch;
  std::vector<Shared<ResponseMatchAction>> responseMatchActions;
  Shared<MatchActionPrompt> responseWinPrompt;
};

// Pushed when a match ends.
class ResponseMatchEnd : public PlayerResponse {
  DECLARE_CLASS(ResponseMatchEnd, PlayerResponse);

  Shared<ResponseMatchAction> responseMatchAction;  // The last step.
  Shared<Table> responseTable;
  Shared<Match> responseMatch;
  int responseConfigVersion{};  // Of the server's current game configuration.
};

}  // namespace response
}  // namespace tilehaven::model
