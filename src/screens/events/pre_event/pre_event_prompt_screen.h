// A plain note about the pre-event: title, subtitle and message, as the graph gives them.
#pragma once

#include <string>

#include "ui/screen/screen.h"

namespace tilehaven::screens {

struct PreEventPromptScreenOption {
  std::string title;
  std::string subtitle;
  std::string message;
  // At every close.
  Callback<> onClose;
};

class PreEventPromptScreenController final
    : public ui::Screen<PreEventPromptScreenController, PreEventPromptScreenOption> {
  DECLARE_CLASS(PreEventPromptScreenController, Screen);

  using PreEventPromptScreenOption = screens::PreEventPromptScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Pre Event Prompt Screen";
  static void Register(engine::Registries& registries);

 private:
  void Fill() override;
  void Bind() override { CloseOn("[Close Btn]"); }
};

}  // namespace tilehaven::screens
