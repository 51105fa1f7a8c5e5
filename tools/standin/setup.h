// What setup.json holds. The file is compiled into the server, so that it runs from any folder.
#pragma once

#include <vector>

#include "base/shared.h"
#include "model/fwd.h"

namespace tilehaven::standin {

struct Setup {
  // Fresh records on every call, so a test may change them.
  static Setup Load();
  // Files it under its type and number, and by its id, which it is given.
  static void AddLobby(model::ConfigLobby& config, const Shared<model::Lobby>& lobby);

  Shared<model::ConfigServerStatus> serverStatus;
  Shared<model::GameConfig> config;
  Shared<model::Player> newPlayer;
  std::vector<Shared<model::Player>> bots;
};

}  // namespace tilehaven::standin
