/*
 * Declares the one call that enters audio into a set of registries.
 */
#pragma once

namespace tilehaven::engine {

struct Registries;

void RegisterAudio(Registries& registries);

}  // namespace tilehaven::engine
