#include "match/register.h"

#include "engine/registries.h"
#include "match/driver/register.h"
#include "match/indicators/register.h"
#include "match/seats/register.h"
#include "match/skins/match_customizable_handler.h"
#include "match/steps/register.h"
#include "match/tiles/register.h"
#include "match_screens/bloodbath/register.h"
#include "match_screens/hud/register.h"
#include "match_screens/play_modes/register.h"
#include "match_screens/private_room/register.h"
#include "match_screens/results/register.h"

namespace tilehaven::match {

void RegisterMatch(engine::Registries& registries) {
  RegisterTiles(registries);
  RegisterSeats(registries);
  RegisterIndicators(registries);
  RegisterSteps(registries);
  RegisterDriver(registries);
  registries.components.Add<MatchCustomizableHandler>();
  match_screens::RegisterHud(registries);
  match_screens::RegisterResults(registries);
  match_screens::RegisterPlayModes(registries);
  match_screens::RegisterBloodBath(registries);
  match_screens::RegisterPrivateRoom(registries);
}

}  // namespace tilehaven::match
