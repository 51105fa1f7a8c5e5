/*
 * Adds the pool components to the component registry in a single call.
 */
#include "ui/pools/register.h"

#include "engine/registries.h"
#include "ui/pools/scene_pool.h"

namespace tilehaven::ui {

void RegisterPools(engine::Registries& registries) { registries.components.Add<SceneObjectPoolInstance, ScenePool>(); }

}  // namespace tilehaven::ui
