#include "screens/shell/settings/rules_page_screen.h"

#include "ui/screen/screen_actions.h"

namespace tilehaven::screens {
namespace {

class OpenRulesPageScreen final : public ui::OpenScreen<RulesPageScreenController> {
  DECLARE_CLASS(OpenRulesPageScreen, OpenScreen);
};

DEFINE_CLASS(OpenRulesPageScreen, "Nimbra.Tilehaven.UI.OpenRulesPageScreen");

}  // namespace

DEFINE_CLASS(RulesPageScreenController, "Nimbra.Tilehaven.UI.RulesPageScreenController");

void RulesPageScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenRulesPageScreen>(registries);
}

}  // namespace tilehaven::screens
