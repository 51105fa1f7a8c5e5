// What flow graphs ask of the win screen.
#pragma once

#include "services/instant_action.h"

namespace tilehaven::match_screens {

class CheckHasStarRewards final : public engine::Action {
  DECLARE_CLASS(CheckHasStarRewards, Action);

  engine::EventParam hasStarRewards, noStarRewards;

 private:
  void OnEnter() override;
};

// False gives the player the screen's buttons.
class UpdateAnimationStatus final : public engine::Action {
  DECLARE_CLASS(UpdateAnimationStatus, Action);

  engine::BoolParam animationOngoing;

 private:
  void OnEnter() override;
};

class RevealTiles final : public services::InstantAction {
  DECLARE_CLASS(RevealTiles, InstantAction);

 private:
  void Run() override;
};

}  // namespace tilehaven::match_screens
