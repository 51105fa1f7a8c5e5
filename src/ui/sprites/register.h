// Makes sprite libraries, their components and their actions known to content.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::ui {

void RegisterSprites(engine::Registries& registries);

}  // namespace tilehaven::ui
