/*
 * Hands the gallery's classes to the engine's registries in two ways: the gallery and the preview
 * screen register themselves through their controllers, while the other view controllers go
 * straight into the component registry as one list.
 */
#include "screens/cosmetics/gallery/register.h"

#include "engine/registries.h"
#include "screens/cosmetics/gallery/customizable_info_panel.h"
#include "screens/cosmetics/gallery/customizable_thumbnail.h"
#include "screens/cosmetics/gallery/customization_gallery_screen.h"
#include "screens/cosmetics/gallery/customization_preview_screen.h"

namespace tilehaven::screens {

void RegisterCustomizationGallery(engine::Registries& registries) {
  CustomizationGalleryScreenController::Register(registries);
  CustomizationPreviewScreenController::Register(registries);
  registries.components.Add<MatchCustomizableThumbnailViewController, MatchCustomizableGalleryThumbnailViewController,
                            MatchCustomizableSetDetailsViewController, MatchCustomizableInfoPanelViewController>();
}

}  // namespace tilehaven::screens
