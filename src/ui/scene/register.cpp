/*
 * Adds the screen class and its base to the component registry.
 */
#include "ui/scene/register.h"

#include "engine/registries.h"
#include "ui/scene/ui_screen.h"

namespace tilehaven::ui {

void RegisterSceneLayer(engine::Registries& registries) { registries.components.Add<UIScreenComponent, UIScreen>(); }

}  // namespace tilehaven::ui
