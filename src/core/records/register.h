// Makes the presentation records known to content.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::core {

void RegisterRecords(engine::Registries& registries);

}  // namespace tilehaven::core
