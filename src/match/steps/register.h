// Makes the table driver known to content.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::match {

void RegisterSteps(engine::Registries& registries);

}  // namespace tilehaven::match
