// One seat's panel on the win and draw screens: its badge, its amounts rolled in turn, and its stamps. The screen
// decides which stamps apply.
#pragma once

#include "model/fwd.h"
#include "ui/scene/ui_screen_component.h"

namespace tilehaven::match_screens {

class ResultParticipant final : public ui::UIScreenComponent {
  DECLARE_CLASS(ResultParticipant, ui::UIScreenComponent);

  // At each match end, before any animation.
  void Init(Shared<model::MatchPlayer> seat, double taxAmount);
  void AnimatePlayerProfile();
  // A total fan of 0 leaves the fan line out.
  engine::Routine AnimatePlayerStats(int totalFan, float animationDuration, float delayDuration, float slamDuration,
                                     bool isPrivateRoom);
  void AnimateRating(float amount, bool canGainRating);
  // Bankruptcy goes before demotion.
  void AnimateBankruptcyOrDemotion(bool bankrupted, bool demoted);

  double TAX_AMOUNT = 0.1;
  Shared<model::MatchPlayer> player;

 private:
  engine::Routine AnimateTaxAndBoost(float animationDuration, bool isPrivateRoom);

  ui::Node playerNameContainer;
  ui::Node bankruptedSign;
  ui::Node demotedSign;
};

}  // namespace tilehaven::match_screens
