// Makes the table's result, play-mode, bloodbath and private-room screens known to content.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::match_screens {

void RegisterMatchScreens(engine::Registries& registries);

}  // namespace tilehaven::match_screens
