/*
 * Adds the ui folder to the registries, then passes them to the register function of each part in
 * turn; a new part needs its own call here.
 */
#include "ui/register.h"

#include "engine/registries.h"
#include "ui/dialogs/register.h"
#include "ui/effects/register.h"
#include "ui/pools/register.h"
#include "ui/scene/register.h"
#include "ui/screen/register.h"
#include "ui/sprites/register.h"
#include "ui/widgets/register.h"

namespace tilehaven::ui {

void RegisterUi(engine::Registries& registries) {
  registries.folders.push_back("ui");
  RegisterScreenFramework(registries);
  RegisterDialogs(registries);
  RegisterSprites(registries);
  RegisterSceneLayer(registries);
  RegisterPools(registries);
  RegisterEffects(registries);
  RegisterWidgets(registries);
}

}  // namespace tilehaven::ui
