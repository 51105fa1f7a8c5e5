// Registers the screens that come before the main menu and between scenes.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

void RegisterEntryScreens(engine::Registries& registries);

}  // namespace tilehaven::screens
