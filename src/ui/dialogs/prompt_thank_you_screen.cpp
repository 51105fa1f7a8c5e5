/*
 * A flow action reads its message param into the option, Fill writes that to the label, and the
 * close button ends the screen.
 */
#include "ui/dialogs/prompt_thank_you_screen.h"

#include "ui/screen/screen_actions.h"

namespace tilehaven::ui {
namespace {

class OpenPromptThankYouScreen final : public OpenScreen<PromptThankYouScreenController> {
  DECLARE_CLASS(OpenPromptThankYouScreen, OpenScreen);

  EventParam onClose;
  StringParam localisedMessage;

 private:
  // The option holds its own string, so a later change of the param does not reach a screen that
  // is already open.
  Option BuildOption() override { return {.message = localisedMessage.Get(), .onClose = Raises(onClose)}; }
};

DEFINE_CLASS(OpenPromptThankYouScreen, "Nimbra.Tilehaven.UI.OpenPromptThankYouScreen", FIELD(onClose),
             FIELD(localisedMessage));

}  // namespace

DEFINE_CLASS(PromptThankYouScreenController, "Nimbra.Tilehaven.UI.PromptThankYouScreenController");

void PromptThankYouScreenController::Register(engine::Registries& registries) {
  AddScreen<OpenPromptThankYouScreen>(registries);
}

void PromptThankYouScreenController::Fill() { Child("[Message]").SetText(option.message); }

void PromptThankYouScreenController::Bind() { CloseOn("[Close Btn]"); }

}  // namespace tilehaven::ui
