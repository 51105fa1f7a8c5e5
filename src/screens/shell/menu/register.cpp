/*
 * Hands the registries to the background, menu, footer, header and counter classes, which enter
 * their own components and actions, and adds the two button view controllers directly, as they are
 * plain components here.
 */
#include "screens/shell/menu/register.h"

#include "engine/registries.h"
#include "screens/shell/menu/event_button.h"
#include "screens/shell/menu/main_screen.h"
#include "screens/shell/menu/main_screen_frame.h"
#include "screens/shell/menu/main_screen_header.h"
#include "screens/shell/menu/notify_counter.h"

namespace tilehaven::screens {

void RegisterMainMenu(engine::Registries& registries) {
  BackgroundScreenController::Register(registries);
  MainScreenController::Register(registries);
  MainScreenFooterController::Register(registries);
  MainScreenHeaderController::Register(registries);
  NotifyCounterViewController::Register(registries);
  registries.components.Add<LobbyButtonViewController, EventButtonViewController>();
}

}  // namespace tilehaven::screens
