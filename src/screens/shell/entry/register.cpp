/*
 * Registers the entry screens in one call; the transition screens come as a group through their
 * own function, because they bring a component along with their screens.
 */
#include "screens/shell/entry/register.h"

#include "screens/shell/entry/language_selection_screen.h"
#include "screens/shell/entry/login_screen.h"
#include "screens/shell/entry/register_screen.h"
#include "screens/shell/entry/splash_screen.h"
#include "screens/shell/entry/transition_screens.h"

namespace tilehaven::screens {

void RegisterEntryScreens(engine::Registries& registries) {
  LanguageSelectionScreenController::Register(registries);
  LoginScreenController::Register(registries);
  RegisterScreenController::Register(registries);
  SplashScreenController::Register(registries);
  RegisterTransitionScreens(registries);
}

}  // namespace tilehaven::screens
