// What the win screen and the draw screen share: the buttons that stay away until the presentation is over, and the
// switch between the result and the table. One object serves every match of the scene.
#pragma once

#include <string>

#include "model/fwd.h"
#include "ui/scene/scene_singleton.h"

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

  // Locks the buttons, empties the screen and flies its backing in.
  void Begin(const Shared<model::Lobby>& lobby);
  void ChooseButtons(bool canPlayAgain, bool canShare);
  void ShakeResults();
  // A refusal is logged.
  bool MayPlayAgain() const;

 private:
  void ShowResultContainer(bool shown);
};

template <class T>
using MatchEndSingleton = ui::SingletonOn<T, MatchEndScreen, log::Level::Error>;

}  // namespace tilehaven::match_screens
