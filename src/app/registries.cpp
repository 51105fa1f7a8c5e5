/*
 * Passes one set of registries through the registration function of each floor, so a class reaches
 * content only if one of these calls adds it.
 */
#include "app/registries.h"

#include "actions/register.h"
#include "app/startup_actions.h"
#include "core/register.h"
#include "engine/registries.h"
#include "match/register.h"
#include "match_screens/register.h"
#include "screens/register.h"
#include "services/register.h"
#include "ui/register.h"
#include "views/register.h"

namespace tilehaven::app {

// Application's constructor calls this before it opens the catalog.
void RegisterAll(engine::Registries& registries) {
  engine::RegisterEngine(registries);
  services::RegisterServices(registries);
  ui::RegisterUi(registries);
  core::RegisterCore(registries);
  views::RegisterViews(registries);
  match::RegisterMatch(registries);
  match_screens::RegisterMatchScreens(registries);
  actions::RegisterActions(registries);
  screens::RegisterScreens(registries);
  RegisterStartupActions(registries);
}

}  // namespace tilehaven::app
