/*
 * Takes a name from an input field, judges it with the player controller's rules and submits it
 * when it passes. The same test serves in three places: on each change it enables the submit
 * button, on a press it guards the callback, and on the slow update it drives the icons and the
 * reason shown. The field is looked up at creation, and the other methods rely on that handle.
 */
#include "screens/shell/entry/register_screen.h"

#include "base/text.h"
#include "core/player/player_controller.h"
#include "engine/text/input_field.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::screens {
namespace {

using core::PlayerController;

// The field itself enforces this on the text as typed, so spaces at the ends count towards it.
constexpr int MAX_NAME_LENGTH = 19;

class OpenRegisterScreen final : public ui::OpenScreen<RegisterScreenController> {
  DECLARE_CLASS(OpenRegisterScreen, OpenScreen);

  EventParam onSubmit, onClose;
  StringParam username;

 private:
  Option BuildOption() override { return {.onSubmit = Raises(onSubmit, username), .onClose = Raises(onClose)}; }
};

DEFINE_CLASS(OpenRegisterScreen, "Nimbra.Tilehaven.UI.OpenRegisterScreen", FIELD(onSubmit), FIELD(onClose),
             FIELD(username));

}  // namespace

DEFINE_CLASS(RegisterScreenController, "Nimbra.Tilehaven.UI.RegisterScreenController");

void RegisterScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenRegisterScreen>(registries);
}

void RegisterScreenController::SubmitBtnClicked() {
  const std::string name = inputField->Text();
  // The name is tested again here, so a call that does not come from the enabled button cannot
  // submit a bad one. The test sees the text as typed and the trim follows: " Ann ", if it passes,
  // is sent as "Ann".
  if (!name.empty() && PlayerController::ValidateNewName(name).result) option.onSubmit(std::string(Trim(name)));
}

void RegisterScreenController::OnCreate() {
  Base::OnCreate();
  inputField = Child("[Input Field]").Get<engine::InputField>();
  inputField->SetCharacterLimit(MAX_NAME_LENGTH);
}

void RegisterScreenController::Bind() {
  Child("[Submit Btn]").OnClick(this, &Self::SubmitBtnClicked);
  CloseOn("[Cancel Btn]");
  inputField->onValueChanged.Subscribe(this, [this](const std::string&) { OfferSubmit(); });
  // No change has been reported yet, so the button's first state must be set by hand.
  OfferSubmit();
}

// A press that would send nothing is not offered.
void RegisterScreenController::OfferSubmit() {
  const std::string name = inputField->Text();
  Child("[Submit Btn]").SetInteractable(!name.empty() && PlayerController::ValidateNewName(name).result);
}

void RegisterScreenController::SlowUpdate() {
  const std::string name = inputField->Text();
  // An empty field is not put to the validator. Together with the test for a name at the error
  // icon, this keeps an untouched form from showing an error.
  const auto check = name.empty() ? core::PlayerValidationResult() : PlayerController::ValidateNewName(name);
  Child("[Feedback Icon Check]").SetActive(check.result);
  Child("[Feedback Icon Error]").SetActive(!check.result && !name.empty());
  Child("[Error Prompt Label]").SetText(check.reason);
}

}  // namespace tilehaven::screens
