// Makes the table and its HUD known to content.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::match {

void RegisterMatch(engine::Registries& registries);

}  // namespace tilehaven::match
