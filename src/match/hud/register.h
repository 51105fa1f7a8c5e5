// Lets content name the components of the table's HUD and of the player's input.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::match {

void RegisterHud(engine::Registries& registries);

}  // namespace tilehaven::match
