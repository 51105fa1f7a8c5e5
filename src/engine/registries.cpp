#include "engine/registries.h"

#include "engine/graph/flow_graph.h"
#include "engine/render/register.h"

namespace tilehaven::engine {

void RegisterEngine(Registries& registries) {
  RegisterGraphs(registries);
  RegisterRender(registries);
}

}  // namespace tilehaven::engine
