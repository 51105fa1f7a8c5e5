// The buttons for what the server offers the local player. Each is named after its option.
#pragma once

#include "match/driver/option_container.h"
#include "model/match/match_action_prompt.h"
#include "ui/scene/ui_singletons.h"

namespace tilehaven::match {

class PlayerActionsUI final : public ui::SceneSingletonUI<PlayerActionsUI> {
  DECLARE_CLASS(PlayerActionsUI, ui::SceneSingletonUI<PlayerActionsUI>);

  void SetVisible(bool visible, bool animate);
  // Hides every button.
  void AllowAction_ResetAll();
  // Shows or hides one button, and fills it from the local player's prompts.
  void AllowAction(match::OptionContainer option, bool show, bool matchBloodBath);
  void ButtonPressed(Handle<engine::SceneObject> button);

 private:
  void OnCreate() override;

  static void ShowMeldHint(const ui::Node& button, const model::PromptList& prompts);
};

}  // namespace tilehaven::match
