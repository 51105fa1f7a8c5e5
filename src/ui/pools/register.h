// Makes the pool components known to content.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::ui {

void RegisterPools(engine::Registries& registries);

}  // namespace tilehaven::ui
