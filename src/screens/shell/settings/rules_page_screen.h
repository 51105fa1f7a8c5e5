// The rules of the game, all of which are in the template.
#pragma once

#include "ui/screen/screen.h"

namespace tilehaven::screens {

struct RulesPageScreenOption {};

class RulesPageScreenController final : public ui::Screen<RulesPageScreenController, RulesPageScreenOption> {
  DECLARE_CLASS(RulesPageScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Rules Page Screen";
  static void Register(engine::Registries& registries);

 private:
  void Bind() override { CloseOn("[Return Btn]"); }
};

}  // namespace tilehaven::screens
