#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::services {

void RegisterCatalog(engine::Registries& registries);

}  // namespace tilehaven::services
