/*
 * Hands one registry in turn to the static Register of the seven private-room screens, so the
 * caller needs no knowledge of any single screen.
 */
#include "match_screens/private_room/register.h"

#include "engine/registries.h"
#include "match_screens/private_room/abandon_screen.h"
#include "match_screens/private_room/create_screen.h"
#include "match_screens/private_room/join_screen.h"
#include "match_screens/private_room/lobby_screen.h"
#include "match_screens/private_room/result_screens.h"
#include "match_screens/private_room/waiting_screen.h"

namespace tilehaven::match_screens {

// A further private-room screen needs its own line here. The result, winner and waiting screens
// each add their view components first and then the action that opens them.
void RegisterPrivateRoom(engine::Registries& registries) {
  PrivateRoomLobbyScreenController::Register(registries);
  PrivateRoomCreateScreenController::Register(registries);
  PrivateRoomJoinScreenController::Register(registries);
  PrivateRoomWaitingScreenController::Register(registries);
  PrivateRoomAbandonScreenController::Register(registries);
  PrivateRoomResultScreenController::Register(registries);
  PrivateRoomWinnerScreenController::Register(registries);
}

}  // namespace tilehaven::match_screens
