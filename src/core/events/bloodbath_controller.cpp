/*
 * Walks the configured lobbies of the normal type and returns the first one flagged as bloodbath;
 * a missing configuration or no such lobby gives null, which reads as not running.
 */
#include "core/events/bloodbath_controller.h"

#include "core/hub/configured.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"

namespace tilehaven::core {

DEFINE_CLASS(BloodbathController, "BloodbathController");

Shared<model::Lobby> BloodbathController::GetBloodbathLobby() const {
  const Shared<model::ConfigLobby> config = Configured<model::ConfigLobby>();
  if (!config) return nullptr;
  for (const auto& [number, lobby] : config->configLobbyMap.ValueOr(EnumName(model::LobbyType::NORMAL))) {
    if (lobby->lobbyBloodBath) return lobby;
  }
  return nullptr;
}

}  // namespace tilehaven::core
