/*
 * Gathers the registration of the whole bloodbath feature in one call; a further screen needs its
 * own line here.
 */
#include "match_screens/bloodbath/register.h"

#include "engine/registries.h"
#include "match_screens/bloodbath/event_screens.h"
#include "match_screens/bloodbath/match_history_screen.h"
#include "match_screens/bloodbath/result_screen.h"
#include "match_screens/bloodbath/revive_prompt_screen.h"
#include "match_screens/bloodbath/shown_with_text.h"

namespace tilehaven::match_screens {

void RegisterBloodBath(engine::Registries& registries) {
  // The screens below add the row components they use themselves, while these two are added
  // directly.
  registries.components.Add<ConfigBloodBath, ShownWithText>();
  BloodBathScreenController::Register(registries);
  BloodBathInfoPopupControllerController::Register(registries);
  BloodBathRevivePromptScreenController::Register(registries);
  BloodBathResultScreenController::Register(registries);
  BloodBathMatchHistoryScreenController::Register(registries);
}

}  // namespace tilehaven::match_screens
