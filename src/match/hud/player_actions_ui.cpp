/*
 * Shows the actions open to the local player and passes the pressed one to the game driver.
 * AllowAction finds a button by its option's name and, for melds, wins and a lack of fan, fills in
 * details from the driver's prompts. ButtonPressed turns the button's name back into the option,
 * so the object names and the enum names must stay the same.
 */
#include "match/hud/player_actions_ui.h"

#include "match/driver/game_network.h"
#include "match/hud/choice_panel.h"
#include "match/hud/ui_tile.h"
#include "match/seats/participant_manager.h"
#include "match/tiles/tile_list.h"

namespace tilehaven::match {

using engine::SceneObject;
using match::GameNetwork;
using match::OptionContainer;
using enum OptionContainer;

namespace {

bool IsMeld(OptionContainer option) {
  return option == Chow || option == ChowFei || option == Pong || option == PongFei || option == Kong;
}

// These buttons can be shown like the others, but ButtonPressed ignores them and leaves the panel
// open.
bool OnlyInforms(OptionContainer option) {
  return option == ChowExceeded || option == PongExceeded || option == InsufficientFan || option == HuExceeded;
}

}  // namespace

DEFINE_CLASS(PlayerActionsUI, "PlayerActionsUI");

void PlayerActionsUI::OnCreate() {
  Base::OnCreate();
  for (const ui::Node button : Get("OptionContainer")->Children()) {
    button.OnClick(this, [this, button] { ButtonPressed(button); });
  }
  SetVisible(false, false);
}

void PlayerActionsUI::SetVisible(bool visible, bool animate) { SlidePanel(Owner(), visible, animate); }

void PlayerActionsUI::AllowAction_ResetAll() {
  for (const Handle<SceneObject>& button : Get("OptionContainer")->Children()) button->SetActive(false);
}

void PlayerActionsUI::AllowAction(OptionContainer option, bool show, bool matchBloodBath) {
  const ui::Node button = Get(EnumName(option)).SetActive(show);
  // Hidden buttons, and options with no details to fill in, are finished here.
  if (!show || !(IsMeld(option) || option == InsufficientFan || option == Hu)) return;

  const Handle<GameNetwork> driver = GameNetwork::Instance();
  const model::PromptList prompts = driver->GetMatchActionPrompts(option);
  if (IsMeld(option)) return ShowMeldHint(button, prompts);
  // Melds have already returned, because ShowMeldHint handles an empty list itself by hiding both
  // hints. Here an empty list leaves the fan label with its earlier text.
  if (prompts.empty()) return;
  Get(option == Hu ? "HuFanCount" : "FansNeeded").SetText(ToText(prompts.front()->promptTotalFan));
  if (option == Hu && matchBloodBath) {
    match::ParticipantManager::Instance()->Player->ShowBloodBathWinPrompt(
        prompts.front(), driver->match->matchKongMultiplier, driver->match->GetUnresignedCount());
  }
}

void PlayerActionsUI::ShowMeldHint(const ui::Node& button, const model::PromptList& prompts) {
  // One prompt shows its tiles, two or more show the expand mark instead, and none shows neither.
  const ui::Node hint = button.FindChild("Hint").SetActive(prompts.size() == 1);
  button.FindChild("HintExpand").SetActive(prompts.size() > 1);
  if (prompts.size() != 1) return;

  const model::MatchActionPrompt& prompt = *prompts.front();
  const std::vector<Handle<SceneObject>> slots = hint->Children();
  // The slots take the prompt's tiles in reverse, so 1, 2, 3 is shown as 3, 2, 1. A PONGKONG
  // prompt instead repeats its first tile in every slot: with four slots, four copies of it.
  model::TileList tiles(prompt.promptTiles.rbegin(), prompt.promptTiles.rend());
  if (prompt.promptMeldCriteria == "PONGKONG" && !tiles.empty()) tiles.assign(slots.size(), prompt.promptTiles.front());
  // A mismatch is only logged; the hint is still filled with the tiles there are.
  if (tiles.size() != slots.size()) {
    log::Error("MatchActionPrompt and Hints MISMATCH{0} {1} {2}", button->Name(), prompt.ToString(),
               match::TileList::PrintToString(prompt.promptTiles));
  }
  UITile::Fill(*hint, tiles);
}

void PlayerActionsUI::ButtonPressed(Handle<SceneObject> button) {
  log::Info("PRESSED {0}", button->Name());
  const auto option = ParseEnum<OptionContainer>(button->Name());
  if (OnlyInforms(option)) return;
  SetVisible(false, true);
  GameNetwork::Instance()->OptionClicked(option);
  PlayPressSound();
}

}  // namespace tilehaven::match
