#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

// The lobby map with its gates, and the queue.
void RegisterLobbyScreens(engine::Registries& registries);

}  // namespace tilehaven::screens
