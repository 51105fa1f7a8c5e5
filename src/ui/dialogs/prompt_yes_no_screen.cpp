/*
 * The flow action turns each answer into a callback made of an event and a fixed bool for
 * playerYesNoInput. The screen binds one button to each callback and closes after either; it binds
 * no separate close button.
 */
#include "ui/dialogs/prompt_yes_no_screen.h"

#include "ui/screen/screen_actions.h"

namespace tilehaven::ui {
namespace {

class OpenPromptYesNoScreen final : public OpenScreen<PromptYesNoScreenController> {
  DECLARE_CLASS(OpenPromptYesNoScreen, OpenScreen);

  EventParam onNo, onYes;
  StringParam localizedMessage;
  BoolParam playerYesNoInput;

 private:
  Option BuildOption() override {
    return {
        .onYesClicked = RaisesWith(onYes, playerYesNoInput, true),
        .onNoClicked = RaisesWith(onNo, playerYesNoInput, false),
        .message = localizedMessage.Get(),
    };
  }
};

DEFINE_CLASS(OpenPromptYesNoScreen, "Nimbra.Tilehaven.UI.OpenPromptYesNoScreen", FIELD(onNo), FIELD(onYes),
             FIELD(localizedMessage), FIELD(playerYesNoInput));

}  // namespace

DEFINE_CLASS(PromptYesNoScreenController, "Nimbra.Tilehaven.UI.PromptYesNoScreenController");

void PromptYesNoScreenController::Register(engine::Registries& registries) {
  AddScreen<OpenPromptYesNoScreen>(registries);
}

void PromptYesNoScreenController::Fill() { Child("[Message]").SetText(option.message); }

void PromptYesNoScreenController::Bind() {
  // The member pointer picks the callback that belongs to the button, so swapping the two would
  // report the opposite answer.
  CloseAfter("[Yes Btn]", &Option::onYesClicked);
  CloseAfter("[No Btn]", &Option::onNoClicked);
}

}  // namespace tilehaven::ui
