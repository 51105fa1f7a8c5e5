// Makes the effects of numbers, texts and rewards known to content.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::ui {

void RegisterEffects(engine::Registries& registries);

}  // namespace tilehaven::ui
