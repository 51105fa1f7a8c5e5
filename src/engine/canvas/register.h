// Makes the canvas's components known to content.
#pragma once

namespace tilehaven::engine {

struct Registries;

void RegisterCanvas(Registries& registries);

}  // namespace tilehaven::engine
