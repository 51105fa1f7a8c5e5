/*
 * Declares RegisterAds, with Registries forward-declared to spare includers the engine header.
 */
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::services {

void RegisterAds(engine::Registries& registries);

}  // namespace tilehaven::services
