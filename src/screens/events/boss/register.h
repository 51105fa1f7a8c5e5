// Registers the screens of the boss events.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

void RegisterBossScreens(engine::Registries& registries);

}  // namespace tilehaven::screens
