// Joining and leaving a lobby's tables.
#pragma once

#include <string>

#include "model/config/lobby.h"
#include "model/messages/message_bases.h"

namespace tilehaven::model {

class Match;
class Table;

namespace request {

class RequestJoinTable : public RequestMessage {
  DECLARE_CLASS(RequestJoinTable, RequestMessage);

  RequestJoinTable() = default;
  RequestJoinTable(LobbyType lobbyType, int lobbyNum, int chipBoost, int tileSwap, bool retryPromotionalExam = false);
  // Throws for a lobby of an unknown type.
  RequestJoinTable(const Lobby& lobby, int chipBoost, int tileSwap);

  LobbyType requestLobbyType{};
  int requestLobbyNum{};
  int requestChipBoost{};
  int requestTileSwap{};
  bool requestRetryPromotionalExam{};
};

// Ready for the next match.
class RequestSetTablePlayerReady : public TableRequest {
  DECLARE_CLASS(RequestSetTablePlayerReady, TableRequest);

  RequestSetTablePlayerReady() = default;
  RequestSetTablePlayerReady(std::string tableID, int chipBoost, int tileSwap, bool retryPromotionalExam = false);

  int requestChipBoost{};
  int requestTileSwap{};
  bool requestRetryPromotionalExam{};
};

class RequestLeaveTable : public TableRequest {
  DECLARE_CLASS(RequestLeaveTable, TableRequest);

  RequestLeaveTable() = default;
  explicit RequestLeaveTable(std::string tableID);
};

}  // namespace request

namespace response {

// Also answers joining a private room.
class ResponseJoinTable : public PlayerResponse {
  DECLARE_CLASS(ResponseJoinTable, PlayerResponse);

  Shared<Table> responseTable;
  Shared<Match> responseMatch;
};

// Also answers leaving a private room and removing a bot.
class ResponseLeaveTable : public PlayerResponse {
  DECLARE_CLASS(ResponseLeaveTable, PlayerResponse);

  Shared<Table> responseTable;
};

// Pushed when a table changes.
class ResponseTableUpdate : public ResponseMessage {
  DECLARE_CLASS(ResponseTableUpdate, ResponseMessage);

  Shared<Table> responseTable;
};

}  // namespace response
}  // namespace tilehaven::model
