/*
 * Registers the step and its two nested records by class name and field, and answers questions
 * about a step. The predicates compare the acting seat and the action's name, and some of them
 * also ask whether anyone drew. They rely on -1 for a role that nobody has, which is how `Create`
 * sets up a new step.
 */
#include "model/match/response_match_action.h"

#include "base/enum_names.h"
#include "base/fields.h"

namespace tilehaven::model::response {

DEFINE_CLASS(ResponseMatchAction::FinalizeTileSwap,
             "com.qrv.mahjong.game.model.response.ResponseMatchAction.FinalizeTileSwap", FIELD(bonusTiles),
             FIELD(inhandTiles));

DEFINE_CLASS(ResponseMatchAction::MatchPlayerUpdate,
             "com.qrv.mahjong.game.model.response.ResponseMatchAction.MatchPlayerUpdate", FIELD(matchActionPrompts),
             FIELD(hintss), FIELD(hintSuitsRemaining), FIELD(exceededSuits), FIELD(timeoutDate),
             FIELD(maxDiscardTimeoutDate), FIELD(bloodBathWinPrompt), FIELD(bloodBathWinningTile),
             FIELD(bloodBathWinnings), FIELD(bloodBathBloodIncrement), FIELD(bloodBathResigned));

DEFINE_CLASS(ResponseMatchAction, "com.qrv.mahjong.game.model.response.ResponseMatchAction", FIELD(responseSequence),
             FIELD(responseTimeoutAction), FIELD(responseActionPlayerSeat), FIELD(responseActionAction),
             FIELD(responseActionMeld), FIELD(responsePreviousDiscarderSeat), FIELD(responseActionDiscardTile),
             FIELD(responseRobbedKongPlayerSeat), FIELD(responseRobbedKongMeld), FIELD(responseBloodBathAutoMode),
             FIELD(responseTilesSwapped), FIELD(responseTileSwapDiscardedTiles), FIELD(responseTileSwapObtainedTiles),
             FIELD(responseFinalizeTileSwap), FIELD(responseDrawtilePlayerSeat), FIELD(responseDrawtileDrawnTile),
             FIELD(responseDrawtileBonusTiles), FIELD(responseFlybackMeld), FIELD(responseDrawtileDelayDate),
             FIELD(responseKongs), FIELD(responseDelayWinDiscarderSeat), FIELD(responseDelayWinTile),
             FIELD(responseDelayWinAnimationDate), FIELD(responseActionPlayerRemainingInhand),
             FIELD(responseDrawtilePlayerRemainingInhand), FIELD(responseDrawtilePlayerBonusFan),
             FIELD(responseMatchRemainingWallTiles), FIELD(responseMatchKongMultiplier),
             FIELD(responseMatchPlayerUpdates));

// Presence is what counts for the optional fields: an empty prompt list is still an update. The
// two bloodbath amounts count when they are not zero, so a loss of 200 does too.
bool ResponseMatchAction::MatchPlayerUpdate::HasUpdate() const {
  return matchActionPrompts || hintss || hintSuitsRemaining || timeoutDate || maxDiscardTimeoutDate ||
         bloodBathWinPrompt || bloodBathWinningTile || bloodBathWinnings != 0 || bloodBathBloodIncrement != 0 ||
         bloodBathResigned;
}

// Gives the id of the first prompt for the action, passing over nulls. No list and no match both
// give an empty result.
std::optional<std::string> ResponseMatchAction::MatchPlayerUpdate::GetPromptActionID(std::string_view action) const {
  if (!matchActionPrompts) return std::nullopt;
  for (const Shared<MatchActionPrompt>& prompt : *matchActionPrompts) {
    if (prompt && prompt->promptAction == action) return prompt->promptID;
  }
  return std::nullopt;
}

Shared<ResponseMatchAction> ResponseMatchAction::Create() {
  auto step = MakeShared<ResponseMatchAction>();
  // The members start at 0, which is itself a seat number, so each role has to be set to -1 or
  // seat 0 would seem to hold it.
  step->responseActionPlayerSeat = -1;
  step->responsePreviousDiscarderSeat = -1;
  step->responseRobbedKongPlayerSeat = -1;
  step->responseDrawtilePlayerSeat = -1;
  step->responseDelayWinDiscarderSeat = -1;
  // `Match::UpdateMatch` copies this into the match, and 1 is the multiplier that changes nothing.
  step->responseMatchKongMultiplier = 1;
  return step;
}

bool ResponseMatchAction::IsPlayerActionCancel(int32_t seat) const {
  return responseActionPlayerSeat == seat && responseActionAction == EnumName(MatchAction::CANCEL);
}

// Only asks that the acting seat be another one than `seat`, whichever it is.
bool ResponseMatchAction::IsOpponentCancel(int32_t seat) const {
  return responseActionPlayerSeat != seat && responseActionAction == EnumName(MatchAction::CANCEL);
}

// A cancel may come in the same step as a draw; a drawing seat of 0 or more makes this false.
bool ResponseMatchAction::IsPlayerActionCancelAndNoDrawnTile(int32_t seat) const {
  return IsPlayerActionCancel(seat) && responseDrawtilePlayerSeat < 0;
}

bool ResponseMatchAction::IsDiscardAndNoDrawnTile() const {
  return responseActionAction == EnumName(MatchAction::DISCARD) && responseDrawtilePlayerSeat < 0;
}

// If seat 1 discards and seat 2 draws in the same step, this is false for seat 1 as well.
bool ResponseMatchAction::IsPlayerDiscardAndNoDrawnTile(int32_t seat) const {
  return responseActionPlayerSeat == seat && IsDiscardAndNoDrawnTile();
}

}  // namespace tilehaven::model::response
