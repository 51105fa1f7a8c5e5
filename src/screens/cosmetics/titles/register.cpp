/*
 * Registers the two title screens through their controllers, then adds the views for a title card
 * and for an equip slot to the component registry directly.
 */
#include "screens/cosmetics/titles/register.h"

#include "engine/registries.h"
#include "screens/cosmetics/titles/title_gallery_screen.h"
#include "screens/cosmetics/titles/title_info_screen.h"
#include "screens/cosmetics/titles/title_views.h"

namespace tilehaven::screens {

void RegisterTitleScreens(engine::Registries& registries) {
  TitleGalleryScreenController::Register(registries);
  TitleInfoScreenController::Register(registries);
  registries.components.Add<TitleDisplayViewController, EquipTitleViewController>();
}

}  // namespace tilehaven::screens
