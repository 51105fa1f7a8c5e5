/*
 * Declares the call that adds the sign-in actions to the registries.
 */
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::services {

void RegisterSignIn(engine::Registries& registries);

}  // namespace tilehaven::services
