// What the win screen and the draw screen share: the buttons that stay away until the presentation is over, and the
// switch between the result and the table. One object serves every match of the scene.
#pragma once

#include <string>

#include "model/fwd.h"
#include "ui/scene/ui_singletons.h"

namespace tilehaven::match_screens {

class MatchEndScreen : public ui::UIScreenComponent {
  DECLARE_CLASS(MatchEndScreen, ui::UIScreenComponent);

  static void PlaySound(const std::string& soundname);

  // The buttons show exactly while it is false.
  void SetAnimationOngoing(bool ongoing);
  void ButtonContainerSetActive(bool active);

  void ViewTable();
  virtual void ViewResult();
  void SaveScreenshot();
  void ShareScreenshot();

  double TAX_AMOUNT = 0.1;
  bool resultScreenAnimationOngoing = false;
  // All that View Table hides.
  Handle<engine::SceneObject> screenContainer;
  // Optional, and shown in its place: it holds the button that leads back.
  Handle<engine::SceneObject> tableViewContainer;

 protected:
  MatchEndScreen() = default;

  void OnCreate() override;
  void OnFirstRun() override;

  // Locks the buttons and runs the presentation. If that fails on what the server sent, they are unlocked again.
  engine::Routine Run(engine::Routine presentation, Shared<model::Lobby> lobby);
  // Empties the screen of the last match, and flies its backing in.
  void Enter();
  void ChooseButtons(bool canPlayAgain, bool canShare);
  void ShakeResults();
  // A refusal is logged.
  bool MayPlayAgain() const;

 private:
  void ShowResultContainer(bool shown);
};

template <class T>
using MatchEndSingleton = engine::SingletonOn<T, MatchEndScreen, log::Level::Error>;

}  // namespace tilehaven::match_screens
