/*
 * Passes the registries on to the three overlay screens in turn, each of which enters its own open
 * or update action and any view components.
 */
#include "screens/shell/overlays/register.h"

#include "screens/shell/overlays/banner_notification_screen.h"
#include "screens/shell/overlays/ping_overlay.h"
#include "screens/shell/overlays/post_match_popup_screen.h"

namespace tilehaven::screens {

void RegisterOverlays(engine::Registries& registries) {
  BannerNotificationScreenController::Register(registries);
  PingOverlayController::Register(registries);
  PostMatchPopupScreenController::Register(registries);
}

}  // namespace tilehaven::screens
