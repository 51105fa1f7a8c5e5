// Registers the classes of the player profile.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

void RegisterProfileScreens(engine::Registries& registries);

}  // namespace tilehaven::screens
