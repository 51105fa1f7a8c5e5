/*
 * Declares the call that registers the sound classes with the engine.
 */
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::services {

void RegisterSound(engine::Registries& registries);

}  // namespace tilehaven::services
