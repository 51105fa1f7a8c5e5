// What the start-up graph needs to know about this build and its settings.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::app {

void RegisterStartupActions(engine::Registries& registries);

}  // namespace tilehaven::app
