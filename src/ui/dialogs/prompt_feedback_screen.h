// Asks for a few words of feedback.
#pragma once

#include <string>

#include "ui/screen/screen.h"

namespace tilehaven::ui {

struct PromptFeedbackScreenOption {
  Callback<> onClose;
  // Receives the text with its outer spaces still on; a receiver that wants them gone has to trim.
  Callback<std::string> onSubmit;
};

class PromptFeedbackScreenController final : public Screen<PromptFeedbackScreenController, PromptFeedbackScreenOption> {
  DECLARE_CLASS(PromptFeedbackScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Prompt Feedback Screen";
  static void Register(engine::Registries& registries);

 private:
  void Fill() override;
  void Bind() override;
  // Polls the field, so the submit button follows the text without a listener on the input.
  void SlowUpdate() override;

  std::string Feedback() const;
};

}  // namespace tilehaven::ui
