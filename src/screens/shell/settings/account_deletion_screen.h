// Asks before the player gives an account up. The server has no request for that, so confirming only reports a logout;
// the graph closes the screen.
#pragma once

#include "ui/screen/screen.h"

namespace tilehaven::screens {

struct AccountDeletionScreenOption {
  Callback<> onClose;
  Callback<> onLogout;
};

class AccountDeletionScreenController final
    : public ui::Screen<AccountDeletionScreenController, AccountDeletionScreenOption> {
  DECLARE_CLASS(AccountDeletionScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Account Deletion Screen";
  static void Register(engine::Registries& registries);

 private:
  void Bind() override {
    Report("[Confirm Btn]", &Option::onLogout);
    CloseOn("[Close Btn]");
  }
};

}  // namespace tilehaven::screens
