#include "core/hub/notification_controller.h"

#include "core/hub/hub.h"
#include "core/net/statuses.h"
#include "ui/dialogs/notification_screen.h"

namespace tilehaven::core {

DEFINE_CLASS(NotificationController, "Nimbra.Tilehaven.Logic.NotificationController");

Handle<NotificationController> NotificationController::Create() {
  return engine::SceneObject::Create("Notificaation Controller", Hub::Current()->Owner())
      ->Add<NotificationController>();
}

bool NotificationController::HandleResponseMessage(const model::ResponseMessage& response) const {
  if (HasStatus(response, model::CommonResponseStatus::ERR_SERVER_MAINTENANCE)) {
    ui::NotificationScreenController::OpenServerMaintenanceScreen();
    return false;
  }
  if (HasStatus(response, model::CommonResponseStatus::ERR_UNAUTHORIZED)) {
    ui::NotificationScreenController::OpenUnauthorizedScreen();
    return false;
  }
  return true;
}

}  // namespace tilehaven::core
