// Shows a new player that it is their turn, once in a match, and how to discard: by tapping in one match, by swiping
// in the next.
#pragma once

#include "ui/scene/ui_singletons.h"

namespace tilehaven::match {

class TutorialHints final : public ui::SceneSingletonUI<TutorialHints> {
  DECLARE_CLASS(TutorialHints, ui::SceneSingletonUI<TutorialHints>);

  void EVENT_GameStarted();
  void EVENT_OptionsShown();
  // No hint answers this.
  void EVENT_OptionIsBlocking() {}
  void EVENT_OptionChosen();
  void EVENT_DiscardPrompt();
  void EVENT_DiscardChosen() { EVENT_OptionChosen(); }
  void EVENT_YourTurnOver();
  static bool CheckIfPlayerIsExperienced();
  void HideAll();

 private:
  void ShowYourTurnOnce();

  bool PlayerFirstPrompt = true;
  bool PlayerFirstDiscard = true;
  bool YourTurnAnimationShown = false;
  bool AnimationBeingShown = false;
};

}  // namespace tilehaven::match
