/*
 * Adds both kinds of seat and their manager to the engine's registry of components.
 */
#include "match/seats/register.h"

#include "engine/registries.h"
#include "match/seats/participant_manager.h"

namespace tilehaven::match {

void RegisterSeats(engine::Registries& registries) {
  registries.components.Add<Participant, ParticipantPlayer, ParticipantManager>();
}

}  // namespace tilehaven::match
