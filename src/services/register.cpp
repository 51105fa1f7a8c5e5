/*
 * Adds the "services" folder to the engine's registries and passes the same registries to the
 * register function of one service area after another. Each area adds its own types, so a new area
 * needs a call here.
 */
#include "services/register.h"

#include "engine/registries.h"
#include "services/ads/register.h"
#include "services/analytics/register.h"
#include "services/catalog/register.h"
#include "services/device/register.h"
#include "services/localization/register.h"
#include "services/social/register.h"
#include "services/sound/register.h"

namespace tilehaven::services {

void RegisterServices(engine::Registries& registries) {
  registries.folders.push_back("services");
  RegisterAds(registries);
  RegisterAnalytics(registries);
  RegisterDevice(registries);
  RegisterSignIn(registries);
  RegisterCatalog(registries);
  RegisterLocalization(registries);
  RegisterSound(registries);
}

}  // namespace tilehaven::services
