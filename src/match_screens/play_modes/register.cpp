/*
 * Adds the boost button's view controller to the components and the play-again actions to the
 * actions, then lets the chip boost screen register itself through its own Register.
 */
#include "match_screens/play_modes/register.h"

#include "engine/registries.h"
#include "match_screens/play_modes/chip_boost_button.h"
#include "match_screens/play_modes/chip_boost_screen.h"
#include "match_screens/play_modes/play_again_actions.h"

namespace tilehaven::match_screens {

void RegisterPlayModes(engine::Registries& registries) {
  registries.components.Add<ChipBoostButtonViewController>();
  registries.actions.Add<GetCurrentLobbyType, OnPlayAgainPressed, OnPlayAgainCancel>();
  ChipBoostScreenController::Register(registries);
}

}  // namespace tilehaven::match_screens
