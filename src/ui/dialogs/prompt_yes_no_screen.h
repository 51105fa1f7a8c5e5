// Asks one question and reports the answer; the flow graph decides what follows.
#pragma once

#include <string>

#include "ui/screen/screen.h"

namespace tilehaven::ui {

struct PromptYesNoScreenOption {
  Callback<> onYesClicked;
  Callback<> onNoClicked;
  std::string message;
};

class PromptYesNoScreenController final : public Screen<PromptYesNoScreenController, PromptYesNoScreenOption> {
  DECLARE_CLASS(PromptYesNoScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Prompt Yes No Screen";
  static void Register(engine::Registries& registries);

 private:
  void Fill() override;
  void Bind() override;
};

}  // namespace tilehaven::ui
