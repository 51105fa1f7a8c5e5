#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::services {

// After RegisterEngine.
void RegisterServices(engine::Registries& registries);

}  // namespace tilehaven::services
