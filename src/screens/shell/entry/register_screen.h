// Asks a guest for a name and checks it as it is typed. It stays open after a submit: the graph renames and closes it.
#pragma once

#include <string>

#include "ui/screen/screen.h"

namespace tilehaven::engine {
class InputField;
}

namespace tilehaven::screens {

struct RegisterScreenOption {
  Callback<std::string> onSubmit;  // Only with a valid name, trimmed.
  Callback<> onClose;
};

class RegisterScreenController final : public ui::Screen<RegisterScreenController, RegisterScreenOption> {
  DECLARE_CLASS(RegisterScreenController, Screen);

  using RegisterSubmitDelegate = decltype(Option::onSubmit);

  static constexpr std::string_view TEMPLATE_NAME = "Guest Register Screen";
  static void Register(engine::Registries& registries);

  void SubmitBtnClicked();
  void OfferSubmit();

 private:
  void OnCreate() override;
  void Bind() override;
  void SlowUpdate() override;

  Handle<engine::InputField> inputField;
};

}  // namespace tilehaven::screens
