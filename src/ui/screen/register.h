// Makes the screen framework's components and actions known to content.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::ui {

void RegisterScreenFramework(engine::Registries& registries);

}  // namespace tilehaven::ui
