/*
 * Subscribes the private rooms' controller to seven replies of the socket session. Each
 * subscription is a template instance that ties a message class to one controller method at
 * compile time, so the stored handler captures nothing. The controller is looked up when a message
 * arrives, not when its handler is registered.
 */
#include "core/rooms/register.h"

#include "base/run_state.h"
#include "core/rooms/private_room_controller.h"
#include "core/session/session_pushes.h"
#include "model/messages/match_messages.h"
#include "model/messages/private_room_messages.h"
#include "model/messages/table_messages.h"

namespace tilehaven::core {
namespace {

namespace response = model::response;

// Each push reaches the hub's controller, which there is only after the first login.
template <class Response, void (PrivateRoomController::*Apply)(const Shared<Response>&)>
void HearInRooms(SessionPushes& pushes) {
  pushes.On<Response>([](NetworkController&, const Shared<Response>& push) {
    // With no controller yet, the push is passed over without a log line.
    if (const Handle<PrivateRoomController> rooms = Rooms()) (rooms.Get()->*Apply)(push);
  });
}

}  // namespace

void RegisterRooms(engine::Registries& /*registries*/) {
  SessionPushes& pushes = PerRun<SessionPushes>();
  // Joins, match ends and match states are also registered in `NetworkController::Hear`, for the
  // table's side.
  HearInRooms<response::ResponseJoinTable, &PrivateRoomController::OnResponseJoinTable>(pushes);
  HearInRooms<response::ResponseLeaveTable, &PrivateRoomController::OnResponseLeaveTable>(pushes);
  HearInRooms<response::ResponseMatchEnd, &PrivateRoomController::OnResponseMatchEnd>(pushes);
  HearInRooms<response::ResponseMatchState, &PrivateRoomController::OnResponseMatchState>(pushes);
  HearInRooms<response::ResponseCancelPrivateRoom, &PrivateRoomController::OnCancelPrivateRoom>(pushes);
  HearInRooms<response::ResponseTableUpdate, &PrivateRoomController::OnResponseTableUpdate>(pushes);
  HearInRooms<response::ResponseListenPrivateRoom, &PrivateRoomController::OnListenPrivateRoom>(pushes);
}

}  // namespace tilehaven::core
