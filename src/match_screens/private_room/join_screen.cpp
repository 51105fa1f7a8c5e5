/*
 * Takes a room code and lets it through only when it passes the check. Each change of the text
 * goes to OnTextChanged, which sets the icons, the reason and the enter button together; Enter
 * then hands the field's text to the option's callback. Initialize finds the field and the button,
 * and the rest relies on them.
 */
#include "match_screens/private_room/join_screen.h"

#include "core/rooms/private_room_controller.h"
#include "engine/text/input_field.h"
#include "services/device/clipboard.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::match_screens {

namespace {

class OpenPrivateRoomJoinScreen final : public ui::OpenScreen<PrivateRoomJoinScreenController> {
  DECLARE_CLASS(OpenPrivateRoomJoinScreen, OpenScreen);

  EventParam onClose, onJoinClicked;
  StringParam roomCode;

 private:
  Option BuildOption() override {
    return {.onClose = Raises(onClose), .onJoinClicked = Raises(onJoinClicked, roomCode)};
  }
};

DEFINE_CLASS(OpenPrivateRoomJoinScreen, "Nimbra.Tilehaven.UI.OpenPrivateRoomJoinScreen", FIELD(onClose),
             FIELD(onJoinClicked), FIELD(roomCode));

}  // namespace

DEFINE_CLASS(PrivateRoomJoinScreenController, "Nimbra.Tilehaven.UI.PrivateRoomJoinScreenController");

void PrivateRoomJoinScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenPrivateRoomJoinScreen>(registries);
}

void PrivateRoomJoinScreenController::Initialize(const Option& value) {
  option = value;
  // The children are looked up only once the screen has started, so until then inputField and
  // enterBtn are unset.
  if (!Started()) return;
  inputField = Child("[Input Field]").Get<engine::InputField>();
  enterBtn = Child("[Enter Btn]");
}

std::optional<std::string> PrivateRoomJoinScreenController::roomCode() const {
  return inputField ? std::optional(inputField->Text()) : std::nullopt;
}

void PrivateRoomJoinScreenController::OnFirstRun() {
  Base::OnFirstRun();
  // This has to come first, since the lines below use the field and the button that it finds.
  Initialize(option);
  Child("[Error Prompt Label]").SetText("");
  enterBtn.SetInteractable(false);
  inputField->onValueChanged.Subscribe(this, &Self::OnTextChanged);
}

void PrivateRoomJoinScreenController::Bind() {
  Child("[Paste ID Btn]").OnClick(this, &Self::PasteId);
  Child("[Enter Btn]").OnClick(this, &Self::Enter);
  Report("[Close Btn]", &Option::onClose);
}

void PrivateRoomJoinScreenController::OnTextChanged(const std::string& text) {
  const bool empty = text.empty();
  // An empty field is neither right nor wrong: both icons are hidden and no reason is shown, but
  // the button stays disabled.
  const auto result =
      empty ? core::PlayerValidationResult{false, ""} : core::PrivateRoomController::ValidateRoomCode(text);
  Child("[Feedback Icon Check]").SetActive(!empty && result.result);
  Child("[Feedback Icon Error]").SetActive(!empty && !result.result);
  Child("[Error Prompt Label]").SetText(result.reason);
  enterBtn.SetInteractable(result.result);
}

// Pasting replaces the text in the field and goes no further; the player still has to press enter.
void PrivateRoomJoinScreenController::PasteId() { inputField->SetText(services::Clipboard::GetTextFromClipboard()); }

void PrivateRoomJoinScreenController::Enter() { option.onJoinClicked(roomCode().value_or("")); }

}  // namespace tilehaven::match_screens
