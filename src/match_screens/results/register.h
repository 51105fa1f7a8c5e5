// Lets content and graphs name the result screens and their actions.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::match_screens {

void RegisterResults(engine::Registries& registries);

}  // namespace tilehaven::match_screens
