// The actions that send requests to the game server, one family to a source file.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::actions {

void RegisterLoginRequests(engine::Registries& registries);
void RegisterProfileRequests(engine::Registries& registries);
void RegisterRewardRequests(engine::Registries& registries);
void RegisterTableRequests(engine::Registries& registries);
void RegisterRoomRequests(engine::Registries& registries);

}  // namespace tilehaven::actions
