// The choice between English and Chinese at the first start. No language is set by then, so the template holds its
// heading and its button's label in both, and the screen shows those of the chosen one.
#pragma once

#include <string>

#include "ui/screen/screen.h"

namespace tilehaven::screens {

struct LanguageSelectionScreenOption {
  Callback<std::string> onLanguageSelected;
};

class LanguageSelectionScreenController final
    : public ui::Screen<LanguageSelectionScreenController, LanguageSelectionScreenOption> {
  DECLARE_CLASS(LanguageSelectionScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Language Selection Screen";
  static void Register(engine::Registries& registries);

  // For a template's own controls and clips.
  void SetHeaderText(const std::string& message) { Child("[Header]").SetText(message); }
  void SetConfirmText(const std::string& message) { Child("[Confirm]").SetText(message); }

  void OnConfirmClick();

 private:
  void Bind() override;

  void BindLanguage(std::string_view toggle, std::string code);
  void ShowLanguageItems(const std::string& code, bool show);

  std::string selected = "loc_en";
};

}  // namespace tilehaven::screens
