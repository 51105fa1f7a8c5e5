#include "engine/registries.h"

#include "engine/render/register.h"

namespace tilehaven::engine {

void RegisterEngine(Registries& registries) { RegisterRender(registries); }

}  // namespace tilehaven::engine
