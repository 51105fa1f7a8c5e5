// Registers the screens of the pre-events.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

void RegisterPreEventScreens(engine::Registries& registries);

}  // namespace tilehaven::screens
