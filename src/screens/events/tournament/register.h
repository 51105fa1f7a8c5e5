// Registers the screens of the tournaments.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

void RegisterTournamentScreens(engine::Registries& registries);

}  // namespace tilehaven::screens
