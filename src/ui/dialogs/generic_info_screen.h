// Counts the player through the pages under "[Content]". Turning them is left to the template.
#pragma once

#include "ui/screen/screen.h"

namespace tilehaven::ui {

struct GenericInfoScreenOption {
  Callback<> onClose;
};

class GenericInfoScreenController final : public Screen<GenericInfoScreenController, GenericInfoScreenOption> {
  DECLARE_CLASS(GenericInfoScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Info Screen";
  static void Register(engine::Registries& registries);

 private:
  void Fill() override;
  void Bind() override;

  void GoToPage(int page);

  int currentPage = 0;
  int maxPage = 0;
};

}  // namespace tilehaven::ui
