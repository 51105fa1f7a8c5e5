#include "core/register.h"

#include "core/cosmetics/register.h"
#include "core/events/register.h"
#include "core/harness/http_network_controller.h"
#include "core/harness/network_switch_demo_client.h"
#include "core/hub/game_client.h"
#include "core/hub/server_environment.h"
#include "core/records/register.h"
#include "core/rooms/register.h"
#include "core/session/register.h"
#include "engine/registries.h"

namespace tilehaven::core {

void RegisterCore(engine::Registries& registries) {
  registries.folders.push_back("core");
  registries.components.Add<GameClient, HttpNetworkController, NetworkSwitchDemoClient>();
  registries.assets.Add<ServerEnvironment>();
  RegisterCosmetics(registries);
  RegisterEvents(registries);
  RegisterRecords(registries);
  // The session hears a push before the private rooms do: a join starts the table's match, and a match end reaches the
  // table's queue, before the room hears of it.
  RegisterSession(registries);
  RegisterRooms(registries);
}

}  // namespace tilehaven::core
