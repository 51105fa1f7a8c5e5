/*
 * Registers the profile screen through its controller and adds the two statistics views, which the
 * screen creates from templates, to the component registry directly.
 */
#include "screens/cosmetics/profile/register.h"

#include "engine/registries.h"
#include "screens/cosmetics/profile/player_profile_screen.h"
#include "screens/cosmetics/profile/profile_stat_views.h"

namespace tilehaven::screens {

void RegisterProfileScreens(engine::Registries& registries) {
  PlayerProfileScreenController::Register(registries);
  registries.components
      .Add<PlayerProfileStatSubcategoryViewController, PlayerProfileStatSubcategoryEntryViewController>();
}

}  // namespace tilehaven::screens
