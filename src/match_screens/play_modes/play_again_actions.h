// How the table's flow graph turns the player's choice into the next match.
#pragma once

#include "services/instant_action.h"

namespace tilehaven::match_screens {

// Of the match driver's lobby. Without one the type is empty.
class GetCurrentLobbyType final : public services::InstantAction {
  DECLARE_CLASS(GetCurrentLobbyType, InstantAction);

  engine::StringParam lobbyType;
  engine::IntParam lobbyId;

 private:
  void Run() override;
};

// The driver itself tells the player why it refuses.
class OnPlayAgainPressed final : public services::InstantAction {
  DECLARE_CLASS(OnPlayAgainPressed, InstantAction);

  engine::IntParam chipBoost, tileSwap;
  engine::EventParam onSuccess, onFail;

 private:
  void Run() override;
};

class OnPlayAgainCancel final : public services::InstantAction {
  DECLARE_CLASS(OnPlayAgainCancel, InstantAction);

 private:
  void Run() override;
};

}  // namespace tilehaven::match_screens
