// The socket session's components, and what it hears itself.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::core {

void RegisterSession(engine::Registries& registries);

}  // namespace tilehaven::core
