// Registers the settings, the account deletion and the rules page.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

void RegisterSettingScreens(engine::Registries& registries);

}  // namespace tilehaven::screens
