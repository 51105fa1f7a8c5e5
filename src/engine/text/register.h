#pragma once

namespace tilehaven::engine {

struct Registries;

void RegisterText(Registries& registries);

}  // namespace tilehaven::engine
