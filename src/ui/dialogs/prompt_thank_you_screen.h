// Shows one message of thanks.
#pragma once

#include <string>

#include "ui/screen/screen.h"

namespace tilehaven::ui {

// The flow action names these members in designated initialisers, which must follow the order of
// declaration.
struct PromptThankYouScreenOption {
  // Goes to the label unchanged, so any translation or formatting has to come first.
  std::string message;
  Callback<> onClose;
};

class PromptThankYouScreenController final : public Screen<PromptThankYouScreenController, PromptThankYouScreenOption> {
  DECLARE_CLASS(PromptThankYouScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Prompt Thank You Screen";
  static void Register(engine::Registries& registries);

 private:
  void Fill() override;
  void Bind() override;
};

}  // namespace tilehaven::ui
