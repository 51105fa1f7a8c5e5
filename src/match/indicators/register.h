// Makes the table's indicators and timers known to content.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::match {

void RegisterIndicators(engine::Registries& registries);

}  // namespace tilehaven::match
