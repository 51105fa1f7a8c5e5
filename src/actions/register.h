// What flow graphs call by name, apart from the actions of screens and services.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::actions {

void RegisterActions(engine::Registries& registries);

}  // namespace tilehaven::actions
