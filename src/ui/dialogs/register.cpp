/*
 * Passes one set of registries to each dialog in turn. The prompts and the reconnecting dialog use
 * it to add the flow action that opens them, so a new dialog of that kind needs its own call here.
 */
#include "ui/dialogs/register.h"

#include "engine/registries.h"
#include "ui/dialogs/generic_info_screen.h"
#include "ui/dialogs/info_panel_screen.h"
#include "ui/dialogs/notification_screen.h"
#include "ui/dialogs/pointer_screen.h"
#include "ui/dialogs/prompt_feedback_screen.h"
#include "ui/dialogs/prompt_rating_screen.h"
#include "ui/dialogs/prompt_thank_you_screen.h"
#include "ui/dialogs/prompt_yes_no_screen.h"
#include "ui/dialogs/reconnecting_screen.h"

namespace tilehaven::ui {

void RegisterDialogs(engine::Registries& registries) {
  GenericInfoScreenController::Register(registries);
  NotificationScreenController::Register(registries);
  PointerScreenController::Register(registries);
  PromptFeedbackScreenController::Register(registries);
  PromptRatingScreenController::Register(registries);
  PromptThankYouScreenController::Register(registries);
  PromptYesNoScreenController::Register(registries);
  ReconnectingScreenController::Register(registries);
  // Added directly as a component, with no opening action registered for it here.
  registries.components.Add<InfoPanelScreenController>();
}

}  // namespace tilehaven::ui
