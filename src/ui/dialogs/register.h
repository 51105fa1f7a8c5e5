// Makes the common dialogs and their actions known to content.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::ui {

void RegisterDialogs(engine::Registries& registries);

}  // namespace tilehaven::ui
