// What several messages share. None of these classes travels by itself.
#pragma once

#include <string>

#include "model/codec/request_message.h"
#include "model/codec/response_message.h"

namespace tilehaven::model {

class Player;

namespace request {

class TableRequest : public RequestMessage {
  DECLARE_CLASS(TableRequest, RequestMessage);

  std::string requestTableID;

 protected:
  TableRequest() = default;
  TableRequest(const ClassInfo& type, std::string tableID);
};

class MatchRequest : public RequestMessage {
  DECLARE_CLASS(MatchRequest, RequestMessage);

  std::string requestMatchID;

 protected:
  MatchRequest() = default;
  MatchRequest(const ClassInfo& type, std::string matchID);
};

}  // namespace request

namespace response {

// Every response that brings the updated player.
class PlayerResponse : public ResponseMessage {
  DECLARE_CLASS(PlayerResponse, ResponseMessage);

  Shared<Player> responsePlayer;

 protected:
  PlayerResponse() = default;
};

}  // namespace response
}  // namespace tilehaven::model
