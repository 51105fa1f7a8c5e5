#include "engine/registries.h"

namespace tilehaven::engine {

void RegisterEngine(Registries&) {}

}  // namespace tilehaven::engine
