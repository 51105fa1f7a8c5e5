/*
 * Passes the registries to the account deletion, rules page and settings screens, so that one call
 * makes this whole group known to the engine.
 */
#include "screens/shell/settings/register.h"

#include "screens/shell/settings/account_deletion_screen.h"
#include "screens/shell/settings/rules_page_screen.h"
#include "screens/shell/settings/setting_screen.h"

namespace tilehaven::screens {

void RegisterSettingScreens(engine::Registries& registries) {
  AccountDeletionScreenController::Register(registries);
  RulesPageScreenController::Register(registries);
  SettingScreenController::Register(registries);
}

}  // namespace tilehaven::screens
