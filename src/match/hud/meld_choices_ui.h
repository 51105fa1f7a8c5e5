// One button for each way of making a meld, when an option stands for several prompts.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/match/tile.h"
#include "ui/scene/ui_singletons.h"

namespace tilehaven::match {

class MeldChoicesUI final : public ui::SceneSingletonUI<MeldChoicesUI> {
  DECLARE_CLASS(MeldChoicesUI, ui::SceneSingletonUI<MeldChoicesUI>);

  void ClearOptions();
  void AddOption(std::string meldchoiceID, const model::TileList& servertiles);
  void SetVisible(bool visible, bool animate, bool showsecondrow);
  // Sends the button's prompt. The panel stays until the server's next step.
  void ButtonPressed(Handle<engine::SceneObject> button);
  // Back to the action buttons.
  void Pass();

 private:
  void OnCreate() override;
  void CollectButtons();

  std::vector<Handle<engine::SceneObject>> MeldChoiceList;
  std::vector<std::pair<Handle<engine::SceneObject>, std::string>> ButtonMeldIDs;
};

}  // namespace tilehaven::match
