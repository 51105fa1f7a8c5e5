// A room code, typed or pasted, checked as it is typed. Only a code of the right length can be handed on; whether a
// room has it is the server's to say.
#pragma once

#include <optional>
#include <string>

#include "ui/screen/screen.h"

namespace tilehaven::engine {
class InputField;
}

namespace tilehaven::match_screens {

struct PrivateRoomJoinScreenOption {
  // Its close button, and again as it closes.
  Callback<> onClose;
  // The code as typed.
  Callback<std::string> onJoinClicked;
};

class PrivateRoomJoinScreenController final
    : public ui::Screen<PrivateRoomJoinScreenController, PrivateRoomJoinScreenOption> {
  DECLARE_CLASS(PrivateRoomJoinScreenController, Screen);

  using PrivateRoomJoinScreenOption = match_screens::PrivateRoomJoinScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Private Room Join Screen";
  static void Register(engine::Registries& registries);

  void Initialize(const Option& value) override;
  // None before the field is known.
  std::optional<std::string> roomCode() const;

  Handle<engine::InputField> inputField;
  ui::Node enterBtn;

 private:
  void Bind() override;
  void OnFirstRun() override;
  void OnTextChanged(const std::string& text);
  void PasteId();
  void Enter();
};

}  // namespace tilehaven::match_screens
