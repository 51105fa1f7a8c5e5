// Makes the countdown handler known to content.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::core {

void RegisterEvents(engine::Registries& registries);

}  // namespace tilehaven::core
