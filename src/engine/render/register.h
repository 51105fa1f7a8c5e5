/*
 * Declares the one call that makes the render types and picture loaders known.
 */
#pragma once

namespace tilehaven::engine {

struct Registries;

void RegisterRender(Registries& registries);

}  // namespace tilehaven::engine
