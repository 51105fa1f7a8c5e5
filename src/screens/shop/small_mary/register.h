// Registers the small mary roulette, its winners, its popups and its main-menu button.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

void RegisterSmallMaryScreens(engine::Registries& registries);

}  // namespace tilehaven::screens
