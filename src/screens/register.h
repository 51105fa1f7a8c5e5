// Registers every class of the menus.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

void RegisterScreens(engine::Registries& registries);

}  // namespace tilehaven::screens
