/*
 * Gathers the registration of the menus into one call, which names their folder and then hands the
 * same registries to one group of screens after another.
 */
#include "screens/register.h"

#include "engine/registries.h"
#include "screens/cosmetics/gallery/register.h"
#include "screens/cosmetics/profile/register.h"
#include "screens/cosmetics/titles/register.h"
#include "screens/events/boss/register.h"
#include "screens/events/pre_event/register.h"
#include "screens/events/social/register.h"
#include "screens/events/tournament/register.h"
#include "screens/shell/entry/register.h"
#include "screens/shell/exam/promo_exam_screen.h"
#include "screens/shell/lobby/register.h"
#include "screens/shell/menu/register.h"
#include "screens/shell/overlays/register.h"
#include "screens/shell/settings/register.h"
#include "screens/shop/register.h"
#include "screens/shop/small_mary/register.h"

namespace tilehaven::screens {

void RegisterScreens(engine::Registries& registries) {
  // The folder's name joins a list that may already hold others, so it is appended and replaces
  // nothing.
  registries.folders.push_back("screens");
  RegisterEntryScreens(registries);
  RegisterMainMenu(registries);
  RegisterLobbyScreens(registries);
  // The promotion exam's screen is registered through its own class, while its neighbours go
  // through a function for their group. Nothing here finds classes by itself, so a new group needs
  // its own call in this list.
  PromoExamScreenController::Register(registries);
  RegisterOverlays(registries);
  RegisterSettingScreens(registries);
  RegisterTitleScreens(registries);
  RegisterProfileScreens(registries);
  RegisterSmallMaryScreens(registries);
  RegisterCustomizationGallery(registries);
  RegisterSocialScreens(registries);
  RegisterTournamentScreens(registries);
  RegisterPreEventScreens(registries);
  RegisterShopScreens(registries);
  RegisterBossScreens(registries);
}

}  // namespace tilehaven::screens
