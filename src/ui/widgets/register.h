// Makes the plain widgets and their action known to content.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::ui {

void RegisterWidgets(engine::Registries& registries);

}  // namespace tilehaven::ui
