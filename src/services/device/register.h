#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::services {

void RegisterDevice(engine::Registries& registries);

}  // namespace tilehaven::services
