// Makes the table's seats known to content.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::match {

void RegisterSeats(engine::Registries& registries);

}  // namespace tilehaven::match
