/*
 * Offers a choice between several melds and sends the chosen one to the game driver. A caller
 * clears the old options, adds one for each meld and then shows the panel. Each AddOption takes
 * the next inactive button and pairs it with an ID, which ButtonPressed looks up again when that
 * button is clicked.
 */
#include "match/hud/meld_choices_ui.h"

#include "match/driver/game_network.h"
#include "match/hud/choice_panel.h"
#include "match/hud/player_actions_ui.h"
#include "match/hud/ui_tile.h"

namespace tilehaven::match {

using engine::SceneObject;

DEFINE_CLASS(MeldChoicesUI, "MeldChoicesUI", METHOD(Pass));

void MeldChoicesUI::OnCreate() {
  Base::OnCreate();
  SetVisible(false, false, false);
  CollectButtons();
}

void MeldChoicesUI::CollectButtons() {
  // Both OnCreate and ClearOptions come through here, and this check keeps a button from being
  // listed and bound to its click twice.
  if (!MeldChoiceList.empty()) return;
  for (const Handle<SceneObject>& row : Get("StretchContainer")->Children()) {
    for (const ui::Node button : row->Children()) {
      if (button->Name() != "MeldChoice") continue;
      MeldChoiceList.push_back(button.OnClick(this, [this, button] { ButtonPressed(button); }));
    }
  }
}

void MeldChoicesUI::ClearOptions() {
  CollectButtons();
  ButtonMeldIDs.clear();
  Get("TopRow").SetActive(false);
  Get("BottomRow").SetActive(false);
  for (const Handle<SceneObject>& button : MeldChoiceList) button->SetActive(false);
}

void MeldChoicesUI::AddOption(std::string meldchoiceID, const model::TileList& servertiles) {
  // Being inactive is what marks a button as free, so ClearOptions has to run before a new set is
  // added. When none is free, the option is logged and dropped.
  const auto spare = std::ranges::find_if(MeldChoiceList, [](const auto& button) { return !button->IsActive(); });
  if (spare == MeldChoiceList.end()) return log::Error("EXCEEDED AVAILABLE MELDCHOICES");
  (*spare)->SetActive(true);
  ButtonMeldIDs.emplace_back(*spare, std::move(meldchoiceID));
  UITile::Fill(**spare, servertiles);
}

void MeldChoicesUI::SetVisible(bool visible, bool animate, bool showsecondrow) {
  SlidePanel(Owner(), visible, animate);
  Get("TopRow").SetActive(visible);
  Get("BottomRow").SetActive(showsecondrow);
}

void MeldChoicesUI::ButtonPressed(Handle<SceneObject> button) {
  const auto chosen = std::ranges::find_if(ButtonMeldIDs, [&](const auto& entry) { return entry.first == button; });
  // A button without an entry in the current set sends nothing and makes no sound.
  if (chosen == ButtonMeldIDs.end()) return;
  match::GameNetwork::Instance()->MeldClicked(chosen->second);
  PlayPressSound();
}

void MeldChoicesUI::Pass() {
  SetVisible(false, true, false);
  PlayerActionsUI::Instance()->SetVisible(true, true);
}

}  // namespace tilehaven::match
