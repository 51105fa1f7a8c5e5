// The actions for support and diagnosis: the remote log, the feedback form and the debug console's gate.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::actions {

void RegisterRemoteActions(engine::Registries& registries);

}  // namespace tilehaven::actions
