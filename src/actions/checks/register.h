// The actions that read the game's state and branch on it, one family to a source file.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::actions {

void RegisterPlayerGetters(engine::Registries& registries);
void RegisterPlayerChecks(engine::Registries& registries);
void RegisterEventChecks(engine::Registries& registries);
void RegisterEventConfigGetters(engine::Registries& registries);
void RegisterExchangeIdGetters(engine::Registries& registries);
void RegisterOfferChecks(engine::Registries& registries);
void RegisterTableChecks(engine::Registries& registries);

}  // namespace tilehaven::actions
