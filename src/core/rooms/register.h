// What the private rooms hear of the socket session.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::core {

void RegisterRooms(engine::Registries& registries);

}  // namespace tilehaven::core
