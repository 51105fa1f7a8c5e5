/*
 * Declares the one call that registers the social event screens.
 */
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

void RegisterSocialScreens(engine::Registries& registries);

}  // namespace tilehaven::screens
