// The player's answer to a prompt. A match record also carries the server's time-out request in this form.
#pragma once

#include <string>

#include "base/shared.h"
#include "model/codec/request_message.h"
#include "model/match/tile.h"

namespace tilehaven::model::request {

class RequestMatchAction : public RequestMessage {
  DECLARE_CLASS(RequestMatchAction, RequestMessage);

  RequestMatchAction() = default;
  RequestMatchAction(std::string matchID, std::string promptID, Shared<Tile> discardTile, TileList swapTiles = {});

  bool requestTimeoutAction{};
  std::string requestMatchID;
  std::string requestPromptID;
  Shared<Tile> requestDiscardTile;
  TileList requestTileSwapTiles;
};

}  // namespace tilehaven::model::request
