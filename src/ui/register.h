// Makes the components, assets and actions of all of ui/ known to content.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::ui {

void RegisterUi(engine::Registries& registries);

}  // namespace tilehaven::ui
