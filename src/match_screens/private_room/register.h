// Lets content and graphs name the screens of private rooms.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::match_screens {

void RegisterPrivateRoom(engine::Registries& registries);

}  // namespace tilehaven::match_screens
