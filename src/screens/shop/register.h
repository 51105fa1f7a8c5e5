/*
 * Declares the single call that registers the shop's screens, settings and components.
 */
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

void RegisterShopScreens(engine::Registries& registries);

}  // namespace tilehaven::screens
