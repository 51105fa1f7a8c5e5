// Lets content name the core's components, assets and actions.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::core {

void RegisterCore(engine::Registries& registries);

}  // namespace tilehaven::core
