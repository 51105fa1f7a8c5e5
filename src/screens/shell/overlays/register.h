#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

// The progress banners, the popups after a match, and the ping overlay.
void RegisterOverlays(engine::Registries& registries);

}  // namespace tilehaven::screens
