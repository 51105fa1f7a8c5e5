/*
 * Adds CountdownHandler to the component registry, the sole registration made here.
 */
#include "core/events/register.h"

#include "core/events/countdown_handler.h"
#include "engine/registries.h"

namespace tilehaven::core {

void RegisterEvents(engine::Registries& registries) { registries.components.Add<CountdownHandler>(); }

}  // namespace tilehaven::core
