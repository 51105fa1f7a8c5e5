// Makes the table's tiles known to content.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::match {

void RegisterTiles(engine::Registries& registries);

}  // namespace tilehaven::match
