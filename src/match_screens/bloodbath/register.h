// The bloodbath's screens and their actions.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::match_screens {

void RegisterBloodBath(engine::Registries& registries);

}  // namespace tilehaven::match_screens
