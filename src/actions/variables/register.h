// The actions that work on graph variables alone.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::actions {

void RegisterHostVariableActions(engine::Registries& registries);
void RegisterTextActions(engine::Registries& registries);

}  // namespace tilehaven::actions
