/*
 * Adds the match_screens folder to the registries, then passes the same registries to each group
 * of screens in turn, so that one call covers them all.
 */
#include "match_screens/register.h"

#include "engine/registries.h"
#include "match_screens/bloodbath/register.h"
#include "match_screens/play_modes/register.h"
#include "match_screens/private_room/register.h"
#include "match_screens/results/register.h"

namespace tilehaven::match_screens {

void RegisterMatchScreens(engine::Registries& registries) {
  registries.folders.push_back("match_screens");
  RegisterResults(registries);
  RegisterPlayModes(registries);
  RegisterBloodBath(registries);
  RegisterPrivateRoom(registries);
}

}  // namespace tilehaven::match_screens
