/*
 * Puts the rules page in the screen registry; its controller needs only the template and the
 * return button.
 */
#include "screens/shell/settings/rules_page_screen.h"

#include "ui/screen/screen_actions.h"

namespace tilehaven::screens {

DEFINE_CLASS(RulesPageScreenController, "Nimbra.Tilehaven.UI.RulesPageScreenController");

void RulesPageScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<RulesPageScreenController>(registries);
}

}  // namespace tilehaven::screens
