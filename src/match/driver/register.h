#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::match {

void RegisterDriver(engine::Registries& registries);

// Lets the socket session reach the driver of whichever scene is running. Once for a run.
void ProvideMatchDriverPort();

}  // namespace tilehaven::match
