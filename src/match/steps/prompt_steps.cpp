// The table driver's prompts: it only switches the HUD's panels, whose answers go to the match driver.
#include "base/run_state_fwd.h"
#include "match/driver/game_network.h"
#include "match/hud/exceeded_tiles_ui.h"
#include "match/hud/match_hint_view_controller.h"
#include "match/hud/meld_choices_ui.h"
#include "match/hud/player_actions_ui.h"
#include "match/hud/tutorial_hints.h"
#include "match/input/discard_advice.h"
#include "match/input/discard_tile_handler.h"
#include "match/input/tile_swap_handler.h"
#include "match/steps/game_controller.h"
#include "model/codec/json_util.h"
#include "platform/random.h"
#include "services/sound/audio_system.h"

namespace tilehaven::match {

using engine::Routine;
using model::JsonUtil;

namespace {

// A fly-back's list holds its pass too, which is no choice: it would be a blank button, and the one real choice would
// have to be pressed twice.
model::PromptList WithoutPass(model::PromptList prompts) {
  std::erase_if(prompts, [](const auto& prompt) { return prompt->promptAction == "CANCEL"; });
  return prompts;
}

// The old options are cleared before new ones are added, or those of an earlier prompt would stay
// on the panel. Each option carries its promptID, which tells the choices apart even when their
// tiles look alike.
void ShowChoices(const model::PromptList& prompts) {
  constexpr size_t CHOICES_PER_ROW = 4;

  const Handle<MeldChoicesUI> choices = MeldChoicesUI::Instance();
  choices->ClearOptions();
  for (const Shared<model::MatchActionPrompt>& prompt : prompts) {
    choices->AddOption(prompt->promptID, prompt->promptTiles);
  }
  // The last flag turns on only when the choices no longer fit one row: four prompts give false,
  // five give true.
  choices->SetVisible(true, true, prompts.size() > CHOICES_PER_ROW);
}

}  // namespace

// This undoes what OptionPrompt, MeldPrompt and FlybackPrompt have put on screen. Hiding alone
// would not do: the options and the allowed actions are panel state, so they are cleared as well.
Routine GameController::HidePlayerOptionsAndPrompts() {
  DebugLog("GameController.HidePlayerOptionsAndPrompts");
  MeldChoicesUI::Instance()->SetVisible(false, false, false);
  MeldChoicesUI::Instance()->ClearOptions();
  PlayerActionsUI::Instance()->SetVisible(false, false);
  PlayerActionsUI::Instance()->AllowAction_ResetAll();
  ExceededTilesUI::Instance()->SetVisible(false, std::nullopt, std::nullopt);
  co_return;
}

Routine GameController::MyTurn_DiscardPrompt(model::TileList inhandTiles,
                                             OrderedMap<std::string, model::SuitCounts> matchHintss,
                                             model::SuitCounts hintSuitsRemaining) {
  DebugLog("GameController.MyTurn_DiscardPrompt - inhandTiles.Count[{0}] matchHints: {1}hintSuitRemaining: {2}",
           inhandTiles.size(), JsonUtil::ToJson(matchHintss), JsonUtil::ToJson(hintSuitsRemaining));
  TutorialHints::Instance()->EVENT_DiscardPrompt();
  DiscardAdvice::Instance()->SetVisible(true);
  // The last argument is drawn between 0.9 and 1.2 on each call, so that repeated prompts do not
  // sound identical.
  services::AudioSystem::PlaySound("DiscardPrompt", 1, 0, Use<platform::Random>().Float(0.9f, 1.2f));
  // In a blood bath with auto mode on, the prompt and the advice still appear, but throwing by
  // hand stays locked. Both conditions are needed: the auto flag has no effect in other matches.
  const bool serverDiscards = IsBloodBath() && GameNetwork::GetMatchPlayerMe()->matchPlayerBloodBathAutoMode;
  DiscardTileHandler::Instance()->SetAllowDiscarding(!serverDiscards);
  co_return;
}

Routine GameController::OptionPrompt(std::vector<OptionContainer> options, std::vector<std::string> exceededSuits,
                                     bool matchBloodBath) {
  DebugLog("GameController.OptionPrompt - options: {0}", JsonUtil::ToJson(options));
  TutorialHints::Instance()->EVENT_OptionsShown();
  const Handle<PlayerActionsUI> actions = PlayerActionsUI::Instance();
  // Allowed actions add up from call to call, so they are reset first; otherwise an action from
  // the previous prompt would remain available next to the new ones.
  actions->AllowAction_ResetAll();
  for (const OptionContainer option : options) actions->AllowAction(option, true, matchBloodBath);
  actions->SetVisible(true, true);
  // The panel with the actions is already visible at this point, and the notice about exceeded
  // suits comes on top of it.
  if (!exceededSuits.empty()) co_await ExceededTilesPrompt(exceededSuits);
}

Routine GameController::ExceededTilesPrompt(std::vector<std::string> exceededTileSuits) {
  DebugLog("GameController.ExceededTilesPrompt - exceededTileSuits: {0}", JsonUtil::ToJson(exceededTileSuits));
  // An empty list must leave here, because front() below needs at least one element.
  if (exceededTileSuits.empty()) co_return;
  // The notice has room for two suits. With one suit the second is nullopt; with three, the third
  // is not shown.
  const auto second = exceededTileSuits.size() > 1 ? std::optional(exceededTileSuits[1]) : std::nullopt;
  ExceededTilesUI::Instance()->SetVisible(true, exceededTileSuits.front(), second);
}

Routine GameController::MeldPrompt(model::PromptList matchActionPrompts) {
  DebugLog("GameController.MeldPrompt - prompt count: {0}", matchActionPrompts.size());
  const model::PromptList choices = WithoutPass(std::move(matchActionPrompts));
  // A single remaining choice is sent to the match driver at once, as if it had been clicked, and
  // no panel opens. The pass has to be removed before counting: one meld plus a pass would
  // otherwise count as two.
  if (choices.size() == 1) {
    gameNetwork->MeldClicked(choices.front()->promptID);
  } else {
    ShowChoices(choices);
  }
  co_return;
}

// Unlike MeldPrompt, this shows the panel even for a single choice, so a fly-back is never sent
// without the player picking it.
Routine GameController::FlybackPrompt(model::PromptList matchActionPrompts) {
  DebugLog("GameController.FlybackPrompt - prompt count: {0}", matchActionPrompts.size());
  ShowChoices(WithoutPass(std::move(matchActionPrompts)));
  co_return;
}

Routine GameController::MyTurn_TileSwapPrompt(int numberOfTileSwap) {
  DebugLog("GameController.MyTurn_TileSwapPrompt - numberOfTileSwap: {0}", numberOfTileSwap);
  TileSwapHandler::Instance()->ShowPrompt(numberOfTileSwap);
  co_return;
}

Routine GameController::MyTurn_ExceedSuitsPrompt(std::vector<std::string> exceededSuits) {
  DebugLog("GameController.MyTurn_ExceedTilesPrompt - exceededSuits: {0}", JsonUtil::ToJson(exceededSuits));
  co_return;
}

// The hint view is optional, and without one the call does nothing. An empty tileSuit is passed on
// as it is.
void GameController::ShowHint(const std::optional<std::string>& tileSuit) {
  if (hintViewController) hintViewController->UpdateHint(GameNetwork::GetMatchPlayerMe(), tileSuit);
}

}  // namespace tilehaven::match
