/*
 * Declares the one call that registers the animation types.
 */
#pragma once

namespace tilehaven::engine {

struct Registries;

void RegisterAnimation(Registries& registries);

}  // namespace tilehaven::engine
