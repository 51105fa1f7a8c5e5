/*
 * Registers everything the match needs by passing the same registries to each part's own register
 * function, and adds the match folder and the customizable handler directly, so callers need just
 * RegisterMatch.
 */
#include "match/register.h"

#include "engine/registries.h"
#include "match/driver/register.h"
#include "match/hud/register.h"
#include "match/indicators/register.h"
#include "match/seats/register.h"
#include "match/skins/match_customizable_handler.h"
#include "match/steps/register.h"
#include "match/tiles/register.h"

namespace tilehaven::match {

void RegisterMatch(engine::Registries& registries) {
  registries.folders.push_back("match");
  RegisterTiles(registries);
  RegisterSeats(registries);
  RegisterIndicators(registries);
  RegisterSteps(registries);
  RegisterDriver(registries);
  registries.components.Add<MatchCustomizableHandler>();
  RegisterHud(registries);
}

}  // namespace tilehaven::match
