/*
 * Adds GameController to the component registry that the caller hands in.
 */
#include "match/steps/register.h"

#include "engine/registries.h"
#include "match/steps/game_controller.h"

namespace tilehaven::match {

void RegisterSteps(engine::Registries& registries) { registries.components.Add<GameController>(); }

}  // namespace tilehaven::match
