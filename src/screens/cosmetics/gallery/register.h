// Registers the customisation gallery, the preview and their views.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

void RegisterCustomizationGallery(engine::Registries& registries);

}  // namespace tilehaven::screens
