// Offers the ways to sign in, and links to support. It only reports the choice: the graph signs in and closes it.
#pragma once

#include "ui/screen/screen.h"

namespace tilehaven::screens {

struct LoginScreenOption {
  Callback<> fbLoginSelected;
  Callback<> googleLoginSelected;
  Callback<> appleLoginSelected;
  Callback<> guestLoginSelected;
};

class LoginScreenController final : public ui::Screen<LoginScreenController, LoginScreenOption> {
  DECLARE_CLASS(LoginScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Login Screen";
  static void Register(engine::Registries& registries);

 private:
  void Bind() override;
};

}  // namespace tilehaven::screens
