// Registers the classes of the title gallery and the title detail screen.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

void RegisterTitleScreens(engine::Registries& registries);

}  // namespace tilehaven::screens
