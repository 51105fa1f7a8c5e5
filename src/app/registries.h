// Every class that content can name, from all floors.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::app {

void RegisterAll(engine::Registries& registries);

}  // namespace tilehaven::app
