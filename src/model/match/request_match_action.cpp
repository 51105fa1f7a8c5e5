/*
 * Registers the request's class name and fields, and builds an answer from a match, a prompt and
 * the chosen tiles.
 */
#include "model/match/request_match_action.h"

#include <utility>

#include "base/fields.h"

namespace tilehaven::model::request {

DEFINE_CLASS(RequestMatchAction, "com.qrv.mahjong.game.model.request.RequestMatchAction", FIELD(requestTimeoutAction),
             FIELD(requestMatchID), FIELD(requestPromptID), FIELD(requestDiscardTile), FIELD(requestTileSwapTiles));

// `requestTimeoutAction` keeps its default of false, so a time-out request must set it afterwards.
RequestMatchAction::RequestMatchAction(std::string matchID, std::string promptID, Shared<Tile> discardTile,
                                       TileList swapTiles)
    : RequestMessage(Class()),
      requestMatchID(std::move(matchID)),
      requestPromptID(std::move(promptID)),
      requestDiscardTile(std::move(discardTile)),
      requestTileSwapTiles(std::move(swapTiles)) {}

}  // namespace tilehaven::model::request
