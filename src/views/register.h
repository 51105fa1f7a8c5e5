// Makes the badges, reward views and resource labels, and their actions, known to content.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::views {

void RegisterViews(engine::Registries& registries);

}  // namespace tilehaven::views
