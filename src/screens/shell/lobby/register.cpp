/*
 * Makes the classes of the lobby and queue screens known to the engine: each screen registers
 * itself with its graph actions, and the controllers on their children follow as plain components.
 */
#include "screens/shell/lobby/register.h"

#include "engine/registries.h"
#include "screens/shell/lobby/event_timer.h"
#include "screens/shell/lobby/exam_gate.h"
#include "screens/shell/lobby/lobby_gate.h"
#include "screens/shell/lobby/lobby_info.h"
#include "screens/shell/lobby/lobby_screen.h"
#include "screens/shell/lobby/lobby_scroll.h"
#include "screens/shell/lobby/map_view.h"
#include "screens/shell/lobby/queue_screen.h"

namespace tilehaven::screens {

void RegisterLobbyScreens(engine::Registries& registries) {
  LobbyScreenController::Register(registries);
  QueueScreenController::Register(registries);
  // No graph action opens these, so a new component class needs its own entry here.
  registries.components
      .Add<ExamGateViewController, LobbyGateViewController, LobbyInfoViewController, LobbySagaEventTimerViewController,
           LobbyScrollController, MapViewController, QueueTimeViewController, ReplaceQueueTips>();
}

}  // namespace tilehaven::screens
