/*
 * Declares the single call that adds localization to the engine's registries.
 */
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::services {

void RegisterLocalization(engine::Registries& registries);

}  // namespace tilehaven::services
