/*
 * Fills the registries it is given by calling the Register functions of seven engine areas in a
 * fixed order.
 */
#include "engine/registries.h"

#include "base/run_state.h"
#include "engine/animation/register.h"
#include "engine/audio/register.h"
#include "engine/canvas/register.h"
#include "engine/content/catalog.h"
#include "engine/graph/flow_graph.h"
#include "engine/render/register.h"
#include "engine/text/register.h"

namespace tilehaven::engine {

void RegisterEngine(Registries& registries) {
  // The name is appended without a look at what is there, so a second call on the same registries
  // would list it twice.
  registries.folders.push_back("engine");
  RegisterAnimation(registries);
  RegisterAudio(registries);
  RegisterCanvas(registries);
  RegisterContent(registries);
  RegisterGraphs(registries);
  RegisterRender(registries);
  RegisterText(registries);
}

}  // namespace tilehaven::engine

namespace tilehaven {
INSTANTIATE_PER_RUN(engine::Registries);
}  // namespace tilehaven
