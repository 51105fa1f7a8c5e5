/*
 * Hands one set of registries to both pre-event controllers in turn, so a single call makes both
 * screens known.
 */
#include "screens/events/pre_event/register.h"

#include "screens/events/pre_event/pre_event_prompt_screen.h"
#include "screens/events/pre_event/pre_event_screen.h"

namespace tilehaven::screens {

void RegisterPreEventScreens(engine::Registries& registries) {
  PreEventScreenController::Register(registries);
  PreEventPromptScreenController::Register(registries);
}

}  // namespace tilehaven::screens
