// Registers the main menu, the screens that frame it and its buttons.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

void RegisterMainMenu(engine::Registries& registries);

}  // namespace tilehaven::screens
