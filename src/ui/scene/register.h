// Makes the bases of the table's UI known to content.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::ui {

void RegisterSceneLayer(engine::Registries& registries);

}  // namespace tilehaven::ui
