// Lets content and graphs name the screens and actions that lead into a match.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::match_screens {

void RegisterPlayModes(engine::Registries& registries);

}  // namespace tilehaven::match_screens
