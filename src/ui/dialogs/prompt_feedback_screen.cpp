/*
 * A flow action opens this prompt, and the typed text goes to the callback that the action builds
 * from onSubmit and feedback. Fill disables the submit button, and from then on SlowUpdate polls
 * the field and enables the button only while the trimmed text is not empty.
 */
#include "ui/dialogs/prompt_feedback_screen.h"

#include "base/text.h"
#include "engine/text/input_field.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::ui {
namespace {

class OpenPromptFeedbackScreen final : public OpenScreen<PromptFeedbackScreenController> {
  DECLARE_CLASS(OpenPromptFeedbackScreen, OpenScreen);

  EventParam onClose, onSubmit;
  StringParam feedback;

 private:
  Option BuildOption() override { return {.onClose = Raises(onClose), .onSubmit = Raises(onSubmit, feedback)}; }
};

DEFINE_CLASS(OpenPromptFeedbackScreen, "Nimbra.Tilehaven.UI.OpenPromptFeedbackScreen", FIELD(onClose), FIELD(onSubmit),
             FIELD_AS(feedback, "FsmFeedback"));

}  // namespace

DEFINE_CLASS(PromptFeedbackScreenController, "Nimbra.Tilehaven.UI.PromptFeedbackScreenController");

void PromptFeedbackScreenController::Register(engine::Registries& registries) {
  AddScreen<OpenPromptFeedbackScreen>(registries);
}

void PromptFeedbackScreenController::Fill() { Child("[Submit Btn]").SetInteractable(false); }

void PromptFeedbackScreenController::Bind() {
  Child("[Submit Btn]").OnClick(this, [this] {
    // The text goes out as typed, since only the button's test trims it, and it is read and
    // delivered before the screen is told to close.
    option.onSubmit(Feedback());
    Close();
  });
  CloseOn("[Close Btn]");
}

void PromptFeedbackScreenController::SlowUpdate() { Child("[Submit Btn]").SetInteractable(!Trim(Feedback()).empty()); }

std::string PromptFeedbackScreenController::Feedback() const {
  return Child("[User Input]").Get<engine::InputField>()->Text();
}

}  // namespace tilehaven::ui
