// The actions that make, split and compare dates.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::actions {

void RegisterDateActions(engine::Registries& registries);

}  // namespace tilehaven::actions
