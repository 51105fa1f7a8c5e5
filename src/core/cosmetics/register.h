// Lets content name the asset maps, the rank names and their action.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::core {

void RegisterCosmetics(engine::Registries& registries);

}  // namespace tilehaven::core
