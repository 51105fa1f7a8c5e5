// The actions that choose a game server at start-up.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::actions {

void RegisterServerSelection(engine::Registries& registries);
void RegisterCountryLookup(engine::Registries& registries);

}  // namespace tilehaven::actions
