#include "core/register.h"

#include "core/cosmetics/register.h"
#include "core/events/register.h"
#include "core/harness/http_network_controller.h"
#include "core/harness/network_switch_demo_client.h"
#include "core/hub/game_client.h"
#include "core/hub/server_environment.h"
#include "core/records/register.h"
#include "core/session/network_controller.h"
#include "core/session/reconnecting_panel.h"
#include "engine/registries.h"

namespace tilehaven::core {

void RegisterCore(engine::Registries& registries) {
  registries.folders.push_back("core");
  registries.components
      .Add<GameClient, NetworkController, ReconnectingPanel, HttpNetworkController, NetworkSwitchDemoClient>();
  registries.assets.Add<ServerEnvironment>();
  RegisterCosmetics(registries);
  RegisterEvents(registries);
  RegisterRecords(registries);
}

}  // namespace tilehaven::core
