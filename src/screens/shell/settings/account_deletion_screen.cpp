/*
 * Lets a graph open the account deletion dialog and wires its two events, logout and close, into
 * the screen's option.
 */
#include "screens/shell/settings/account_deletion_screen.h"

#include "ui/screen/screen_actions.h"

namespace tilehaven::screens {
namespace {

class OpenAccountDeletionScreen final : public ui::OpenScreen<AccountDeletionScreenController> {
  DECLARE_CLASS(OpenAccountDeletionScreen, OpenScreen);

  EventParam onLogout, onClose;

 private:
  // The option declares onClose before onLogout, and designated initializers have to keep that
  // order, whatever the order of the action's fields.
  Option BuildOption() override { return {.onClose = Raises(onClose), .onLogout = Raises(onLogout)}; }
};

DEFINE_CLASS(OpenAccountDeletionScreen, "OpenAccountDeletionScreen", FIELD(onLogout), FIELD(onClose));

}  // namespace

DEFINE_CLASS(AccountDeletionScreenController, "AccountDeletionScreenController");

void AccountDeletionScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenAccountDeletionScreen>(registries);
}

}  // namespace tilehaven::screens
